#pragma once
// Test page of the CD-ROM benchmark: waits for a readable disc, checks its size, runs the four
// measurements on the GUI thread, then the results page. Each problem ends the program after its
// message.
#include "common/KVPageTestProgression.h"
#include "kernels/cdrom/MesureCD.h"

namespace kv::cd {

class TPerfCDROMDlg : public kv::TKVPageTestProgression {
    Q_OBJECT
public:
    explicit TPerfCDROMDlg(kv::cd::NoyauxCD noyaux, QWidget* parent = nullptr);

    void SetLecteur(char lettre) { FLecteur = lettre; }
    char Lecteur() const { return FLecteur; }
    void LancerTests() override;

    const kv::cd::NoyauxCD& Noyaux() const { return noyaux_; }
    bool Reussi() const { return reussi_; }
    const kv::cd::MesuresCD& Mesures() const { return mesures_; }

private:
    // Test n is over: repaint, one pass of messages, its bullet.
    void FinEtape(int n);

    kv::cd::NoyauxCD noyaux_;
    char FLecteur = 'D';
    kv::cd::MesuresCD mesures_;
    bool reussi_ = false;
};

} // namespace kv::cd
