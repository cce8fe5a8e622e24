#pragma once
// The CD-ROM measurement as the pages and the batch mode run it: the layer's functions,
// replaceable so that a test runs the pages with instant fake figures and drives, the checks that
// come before the measurements and the whole sequence of the four measurements to KV-cd.
#include "kernels/cdrom/KI99_CDROM.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kv::cd {

struct NoyauxCD {
    std::function<bool()> presence;
    std::function<int()> compter;
    std::function<char()> premier;
    std::function<std::vector<char>()> lettres;
    // Path and model of the drive of this letter, for the selection screen; may be empty.
    std::function<DescriptionPeripherique(char)> decrire;
    // Why the drive itself cannot be used (French); empty when it opens.
    std::function<std::string(char)> diagnostiquer;
    std::function<bool(char)> attendre;
    std::function<bool(char, std::uint32_t&)> taille;
    // The four measurements; the detail may be null.
    std::function<std::int32_t(char, DetailMesure*)> accesMoyen, accesMax, transfertMoyen, transfertMax;
};
// The real layer on these drives; the functions share the table and stay valid as long as any copy
// of the struct lives.
NoyauxCD NoyauxReels(TableLecteursCD lecteurs);

struct MesuresCD : QuatreMesures {
    std::uint32_t secteurs = 0;
};

// The messages of the program (title, text).
struct MessageCD {
    const char* titre;
    const char* texte;
};
inline constexpr MessageCD AucunLecteur{"CD-ROM Introuvable", "Votre système ne comporte aucune unité de CD-ROM."};
inline constexpr MessageCD PasPret{"CD-ROM pas prêt",
                                   "Vérifiez que votre lecteur de CD-ROM contient bien un CD (non audio)."};
inline constexpr MessageCD PasAssez{"Pas assez de données sur CD-ROM",
                                    "Le CD-ROM dans le lecteur ne contient pas assez de données. Essayez avec un autre CD-ROM."};
// A drive that cannot be opened at all (rights, no such device): its reason is the text.
inline constexpr const char* TitreLecteurIllisible = "CD-ROM illisible";

// Why the measurements cannot run on a drive.
struct ProblemeCD {
    const char* titre;
    std::string texte;               // French
    bool lecteurIllisible = false;   // the drive itself cannot be opened: texte is the layer's reason
};

// The checks before the measurements, in order: the drive opens, a readable disc is there
// (AttendreCD, then its size into m.secteurs), the disc holds enough data. apresAttente runs
// between the wait for the disc and the reading of its size. Nullopt when the measurements can run.
std::optional<ProblemeCD> VerifierCD(const NoyauxCD& noyaux, char lettre, MesuresCD& m,
                                     const std::function<void()>& apresAttente = {});

// The four measurements in order, then KV-cd. avantEtape(n) and apresEtape(n), when given, run
// around measurement n (1..4); details, when given, receives what each timed loop did.
void MesurerCD(const NoyauxCD& noyaux, char lettre, MesuresCD& m, const std::function<void(int etape)>& avantEtape = {},
               const std::function<void(int etape)>& apresEtape = {}, DetailMesure (*details)[4] = nullptr);

} // namespace kv::cd
