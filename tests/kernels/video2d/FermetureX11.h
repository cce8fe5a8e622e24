#pragma once
// Closing a window as a window manager does (close box, Alt+F4): a WM_DELETE_WINDOW message sent
// to it on a connection of the test's own. Also finds the test window by its title, for the
// programs that do not tell its identifier. Without Xlib's headers, whose macros clash with the
// test frameworks'.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace test {

// The first viewable window titled `titre` (_NET_WM_NAME, else WM_NAME), 0 when none.
unsigned long FenetreTitree(const std::string& titre);
// The message a window manager sends when the user closes the window.
void EnvoyerFermeture(unsigned long fenetre);
// Whether the window's WM_PROTOCOLS, as the server holds them, have WM_DELETE_WINDOW.
bool DemandeLaFermeture(unsigned long fenetre);

// On a thread of its own and a connection of its own: waits until the window (given, or found by
// its title) is viewable, lets it draw for `delai`, then closes it and notes when.
class FermetureDifferee {
public:
    FermetureDifferee(std::string titre, std::chrono::milliseconds delai, unsigned long fenetre = 0);
    ~FermetureDifferee();
    FermetureDifferee(const FermetureDifferee&) = delete;
    FermetureDifferee& operator=(const FermetureDifferee&) = delete;

    bool Envoyee() const { return envoyee_; }
    // The moment the message left (valid once Envoyee).
    std::chrono::steady_clock::time_point Moment() const { return moment_.load(); }
    // Whether the window held WM_DELETE_WINDOW in its WM_PROTOCOLS when it was closed.
    bool ProtocoleVu() const { return protocole_; }

private:
    void Executer(const std::string& titre, std::chrono::milliseconds delai, unsigned long fenetre);

    std::atomic<bool> arret_{false};
    std::atomic<bool> envoyee_{false};
    std::atomic<bool> protocole_{false};
    std::atomic<std::chrono::steady_clock::time_point> moment_{};
    std::thread fil_;
};

} // namespace test
