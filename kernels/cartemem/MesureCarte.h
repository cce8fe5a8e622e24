#pragma once
// The memory card measurements: a 15 400 000-byte text file written to the volume's root through a
// 128-byte buffer, read back the same way, and deleted. No Qt: the test page and the batch mode
// share it.
#include "platform/KVAmovibles.h"
#include "platform/KVHorloge.h"

#include <cstdint>
#include <string>

namespace kv::carte {

inline constexpr const char* NomFichierTest = "korvel.txt";
inline constexpr int NombreLignes = 100'000;
inline constexpr std::int64_t TailleFichier = 15'400'000;
inline constexpr std::int64_t EspaceMinimum = 16'000'000;
inline constexpr std::size_t TailleTampon = 128;

// Error codes in place of a rate.
inline constexpr std::int32_t ErreurOuverture = -1;
inline constexpr std::int32_t ErreurEntreeSortie = -2;
// A "korvel.txt" that is not one this test left is already there: it is never replaced.
inline constexpr std::int32_t ErreurFichierPresent = -3;

// The messages of the program (title, text); line breaks as '\n'.
struct MessageCarte {
    const char* titre;
    const char* texte;
};
inline constexpr MessageCarte AucunLecteur{
    "Aucun lecteur détecté",
    "Aucun lecteur de carte mémoire et aucun appareil photo numérique n'ont été détectés.\n\nVérifiez que votre "
    "lecteur est connecté et qu'une carte mémoire est présente ;\n ou que l'appareil photo numérique est connecté, "
    "allumé et qu'il comporte une carte mémoire.\n\nRelancez ensuite le test pour réessayer."};
inline constexpr MessageCarte EspaceInsuffisant{
    "Espace insuffisant", "Cette carte mémoire ne comporte pas assez d'espace disponible pour effectuer le test."};
inline constexpr MessageCarte ErreurCreation{
    "Erreur écriture", "Impossible d'écrire sur le lecteur sélectionné.\nVérifiez que la carte mémoire est bien "
                       "insérée et qu'elle n'est pas protégée en écritur.e"};
inline constexpr MessageCarte FichierPresent{
    "Erreur écriture", "Impossible d'écrire sur le lecteur sélectionné.\nUn fichier korvel.txt laissé par un essai "
                       "précédent, ou un autre fichier de ce nom, se trouve déjà sur la carte mémoire et ce n'est pas "
                       "celui du test : déplacez-le ou supprimez-le, puis relancez le test."};
inline constexpr MessageCarte ErreurEcriture{
    "Erreur écriture", "Impossible d'écrire sur le lecteur sélectionné.\nVérifiez que l'espace disponible sur la "
                       "carte mémoire est d'au moins 16 Mo."};
inline constexpr MessageCarte Reinserer{
    "Retirer/réinsérer la carte mémoire",
    "Le test d'écriture a été effectué avec succès.\n\nPour effectuer le test de lecture, veuillez retirer la "
    "carte mémoire et la réinsérer.\n(ou déconnecter l'appareil photo numérique et le reconnecter)\nSi le bureau "
    "ouvre une fenêtre automatiquement, refermer la.\n\nCliquez sur OK quand vous avez ré inséré la carte mémoire."};
inline constexpr MessageCarte LectureImpossible{
    "Impossible de lire",
    "Impossible d'effectuer le test de lecture.\n\nVérifiez que la carte mémoire est bien insérée (ou que "
    "l'appareil photo est bien connecté)\n\nVoulez vous réessayer ?"};

// The message of a failed TestEcriture, from its code.
inline const MessageCarte& MessageEcriture(std::int32_t code)
{
    return code == ErreurOuverture ? ErreurCreation : code == ErreurFichierPresent ? FichierPresent : ErreurEcriture;
}

// The system calls that end the timed write: the data reaches the card on fsync, and only then is
// the clock read. A test puts its own in place to see the order.
struct AppelsFinEcriture {
    int (*synchroniser)(int fd);
    int (*fermer)(int fd);
};
AppelsFinEcriture& AppelsSysteme();

// One line of the file in Windows-1252, carriage return and line feed included (154 bytes).
const std::string& LigneTest();

// <point>/korvel.txt
std::string CheminFichierTest(const std::string& point);

// A size in MiB replaced by the nominal card size when it lies strictly inside a known range.
std::int64_t TailleNominale(std::int64_t mio);

// At least 16 000 000 bytes free.
bool EspaceSuffisant(std::uint64_t octetsLibres);

// A line of the volume list: what the volume is, its label, where it is mounted, its size and
// room: "Clé USB « DATA » (/media/ana/DATA) : 4096 Mo (dont 3000 Mo libres)".
std::string TexteElement(GenreSupport genre, const std::string& etiquette, const std::string& point,
                         std::int64_t tailleMio, std::int64_t libreMio);

// Ko/s from two tick readings: 15 400 000 bytes over the unsigned 32-bit difference, rounded to
// the nearest, ties to even. A 0 ms difference counts as 1 ms rather than dividing by zero.
std::int32_t Debit(std::uint32_t t0, std::uint32_t t1);

// Creates the file exclusively (never through a symbolic link, never over someone else's file)
// and writes it; the clock stops once fsync and close have returned, since a full card or a
// failing one may only say so then. A file left by an interrupted run (LaisseParUnEssai) is
// removed first. −1 when the file cannot be created, −2 on a write error (our partly written file
// is then deleted), −3 when another file of that name is there. `dureeMs`, when given, receives
// the elapsed ticks. Until EffacerFichierTest, SIGINT, SIGTERM and SIGHUP remove the file before
// the program ends as they would have ended it.

std::int32_t TestEcriture(const std::string& point, const SourceTicks& ticks, std::uint32_t* dureeMs = nullptr);

// Drops the file's cached pages, then reads it back through the same buffer. −1 when it cannot be
// opened, −2 on a read error or when fewer or more than 15 400 000 bytes come.
std::int32_t TestLecture(const std::string& point, const SourceTicks& ticks, std::uint32_t* dureeMs = nullptr);

// Whether <point>/korvel.txt is what this test writes, whole or cut short (an interrupted run, a
// card pulled): a regular file, not a link, no larger than the test file, holding the test lines.
bool LaisseParUnEssai(const std::string& point);

// Deletes the test file; errors ignored.
void EffacerFichierTest(const std::string& point);

} // namespace kv::carte
