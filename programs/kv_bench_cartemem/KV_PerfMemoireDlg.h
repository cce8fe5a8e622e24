#pragma once
// Test page of the memory card benchmark: the write, the prompt to take the card out and put it
// back, the read (again as long as the user asks), the deletion, then the results page.
#include "common/KVPageTest.h"
#include "platform/KVHorloge.h"
#include "platform/KVRacines.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kv::carte {

// The two captions of the picture strip, one under the other.
inline const QString BandeauCarte = QStringLiteral("•  Performances carte mémoire\n•  Performances clé USB");
// The pages carry the memory benchmark's help context; the help itself is the card's own page.
inline const QString PageAideCarte = QStringLiteral("carte.html");

class TPerfMemoireDlg : public kv::TKVPageTest {
    Q_OBJECT
public:
    explicit TPerfMemoireDlg(QWidget* parent = nullptr);

    void SetLecteur(const std::string& point) { FLecteur = point; }
    // Where the card is looked for again after the prompt (tests give a fixture tree).
    void SetRacines(const kv::Racines& racines) { racines_ = racines; }
    const std::string& Lecteur() const { return FLecteur; }
    // The wait that leaves the desktop time to mount the card again (tests shorten it).
    void SetPause(std::function<void(unsigned long ms)> pause) { pause_ = std::move(pause); }
    void LancerTests() override;

    std::int32_t DebitEcriture() const { return ecriture_; }
    std::int32_t DebitLecture() const { return lecture_; }

private:
    std::string FLecteur;
    kv::Racines racines_ = kv::RacinesDuSysteme();
    std::int32_t ecriture_ = 0;
    std::int32_t lecture_ = 0;
    std::function<void(unsigned long)> pause_;
};

} // namespace kv::carte
