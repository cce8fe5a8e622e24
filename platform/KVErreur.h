#pragma once
// The suite's error type: a French text for the user and where it was raised.
// Anything not caught on the way ends in the program's default error handler, which shows
// what() in a message box and lets the program go on.
#include <source_location>
#include <stdexcept>
#include <string>

namespace kv {

class Erreur : public std::runtime_error {
public:
    explicit Erreur(const std::string& texte, std::source_location ou = std::source_location::current())
        : std::runtime_error(texte), ou_(ou) {}
    const std::source_location& ou() const noexcept { return ou_; }

private:
    std::source_location ou_;
};

// A floating-point division by zero in a measurement (for example a zero elapsed time).
class ErreurDivisionParZero : public Erreur {
public:
    explicit ErreurDivisionParZero(std::source_location ou = std::source_location::current())
        : Erreur("Division par zéro en virgule flottante", ou) {}
};

} // namespace kv
