/*
 * Holds the launcher's two fixed tables, the entries and the sections, as constexpr arrays at
 * namespace scope. Entrees() and Sections() hand them out as spans over that storage, which lasts
 * for the whole run. TKVMainDlg relies on this when its click handlers keep references to entries.
 * An entry's place on its page comes from its row and column, not from its position in the array.
 * The section table's order sets the buttons from left to right.
 */
#include "programs/Korvel/TableLanceur.h"

#include <array>

namespace kv::lanceur {

namespace {

using sysinfo::BitPage;
using sysinfo::Page;
using S = Section;
using A = Action;
using D = Dessin;

// The empty page set, given to every Programme row and to the MiseAJour row since they open no
// information window.
constexpr sysinfo::EnsemblePages kAucune = 0;

// There are 33 rows: 11 Performances, 10 Informations, 3 Diagnostic, 4 Experts and 5 Outils. The
// fields follow Entree's order: section, row, column, button and caption object names, caption,
// description, action, program file, seconds of hourglass, pages and drawing. Programme rows name
// a plain file that StartProgram appends to the program folder; they wait 1 second, except the
// configuration explorer, which waits 5. FenetreInfos rows have an empty file, no wait, and a page
// set ORed from BitPage values, such as Storage | Drives for "Disques". The object names' numbers
// do not follow the grid order.
constexpr std::array<Entree, 33> kEntrees{{
    // Performances
    {S::Perf, 1, 1, "TransparentButton1", "URLLabel1", "Processeur", "Tester les performances du processeur", A::Programme, "kv_bench_cpu", 1, kAucune, D::Processeur},
    {S::Perf, 1, 2, "TransparentButton2", "URLLabel2", "Mémoire", "Tester les performances de la mémoire (RAM, cache, bus)", A::Programme, "kv_bench_mem", 1, kAucune, D::Memoire},
    {S::Perf, 1, 3, "TransparentButton3", "URLLabel3", "Disque dur", "Tester les performances du disque dur", A::Programme, "kv_bench_hd", 1, kAucune, D::Disque},
    {S::Perf, 2, 1, "TransparentButton4", "URLLabel4", "Affichage standard", "Tester les performances de l'affichage en 2D", A::Programme, "kv_bench_video2D", 1, kAucune, D::Affichage2D},
    {S::Perf, 2, 2, "TransparentButton5", "URLLabel5", "Affichage 3D", "Tester les performances de l'affichage en 3D", A::Programme, "kv_bench_3d_info", 1, kAucune, D::Affichage3D},
    {S::Perf, 2, 3, "TransparentButton6", "URLLabel6", "Lecteur CD-ROM", "Tester les performances du lecteur CD-ROM", A::Programme, "kv_bench_cd", 1, kAucune, D::CDROM},
    {S::Perf, 3, 1, "TransparentButton7", "URLLabel7", "Carte mémoire - Clé USB", "Tester les performances d'une carte mémoire ou d'une clé USB", A::Programme, "kv_bench_cartemem", 1, kAucune, D::CleUSB},
    {S::Perf, 3, 2, "TransparentButton8", "URLLabel8", "Connexion internet", "Tester les performances de la connexion internet", A::Programme, "kv_bench_internet", 1, kAucune, D::Internet},
    {S::Perf, 3, 3, "TransparentButton9", "URLLabel9", "Connexion réseau", "Tester les performances du réseau local", A::Programme, "kv_bench_reseau", 1, kAucune, D::Reseau},
    {S::Perf, 4, 1, "TransparentButton10", "URLLabel10", "Multithread", "Tester les performances du système en multithread", A::Programme, "kv_bench_multithread", 1, kAucune, D::Multithread},
    {S::Perf, 4, 2, "TransparentButton11", "URLLabel11", "Globales système", "Tester les performances globales du système", A::Programme, "kv_bench_global", 1, kAucune, D::Global},
    // Informations
    {S::Info, 1, 1, "TransparentButton26", "URLLabel21", "Explorateur de configuration", "Lancer l'explorateur de configuration", A::Programme, "kv_configexplorer", 5, kAucune, D::Explorateur},
    {S::Info, 2, 1, "TransparentButton17", "URLLabel12", "Processeur", "Afficher des informations sur le processeur", A::FenetreInfos, "", 0, BitPage(Page::CPU), D::Processeur},
    {S::Info, 2, 2, "TransparentButton18", "URLLabel13", "Mémoire", "Afficher des informations sur la mémoire", A::FenetreInfos, "", 0, BitPage(Page::Memory), D::Memoire},
    {S::Info, 2, 3, "TransparentButton19", "URLLabel14", "Disques", "Afficher des informations sur les disques", A::FenetreInfos, "", 0, BitPage(Page::Storage) | BitPage(Page::Drives), D::Disque},
    {S::Info, 3, 1, "TransparentButton20", "URLLabel15", "Vidéo", "Afficher des informations sur l'écran et la carte vidéo", A::FenetreInfos, "", 0, BitPage(Page::Display) | BitPage(Page::Monitor), D::Video},
    {S::Info, 3, 2, "TransparentButton21", "URLLabel16", "Carte mère", "Afficher des informations sur la carte mère", A::FenetreInfos, "", 0, BitPage(Page::Machine) | BitPage(Page::APM) | BitPage(Page::Media), D::CarteMere},
    {S::Info, 3, 3, "TransparentButton22", "URLLabel17", "Système d'exploitation", "Afficher des informations sur le système d'exploitation", A::FenetreInfos, "", 0, BitPage(Page::OS), D::Systeme},
    {S::Info, 4, 1, "TransparentButton23", "URLLabel18", "Applications installées", "Afficher des informations sur les applications installées", A::FenetreInfos, "", 0, BitPage(Page::Engines) | BitPage(Page::Startup) | BitPage(Page::Software), D::Applications},
    {S::Info, 4, 2, "TransparentButton24", "URLLabel19", "Réseaux", "Afficher des informations sur les réseaux (LAN et WiFi)", A::FenetreInfos, "", 0, BitPage(Page::Network), D::Reseau},
    {S::Info, 4, 3, "TransparentButton25", "URLLabel20", "Périphériques", "Afficher des informations sur les périphériques", A::FenetreInfos, "", 0, BitPage(Page::Devices), D::Peripheriques},
    // Diagnostic
    {S::Diag, 1, 1, "TransparentButton27", "URLLabel22", "Composants/stabilité", "Tester le bon fonctionnement des composants et la stabilité du sytème", A::Programme, "kv_test_stabilite", 1, kAucune, D::Stabilite},
    {S::Diag, 1, 2, "TransparentButton30", "URLLabel25", "Vidéo", "Contrôler l'affichage vidéo (couleur, géométrie, pixels)", A::Programme, "kv_test_video", 1, kAucune, D::MireVideo},
    {S::Diag, 1, 3, "TransparentButton28", "URLLabel23", "Réseau", "Tester une connexion réseau", A::Programme, "kv_test_reseau", 1, kAucune, D::ReseauTest},
    // Experts
    {S::Expert, 1, 1, "TransparentButton32", "URLLabel24", "Expert Configuration", "Construire une configuration matérielle en fonction de vos besoins", A::Programme, "kv_expert_config", 1, kAucune, D::ExpertConfig},
    {S::Expert, 1, 2, "TransparentButton29", "URLLabel27", "Expert Windows Vista", "Tester si votre configuration est prête pour Windows Vista", A::Programme, "kv_expert_vista", 1, kAucune, D::ExpertVista},
    {S::Expert, 1, 3, "TransparentButton31", "URLLabel26", "Expert Weak Point Finder", "Identifier le ou les points faibles de votre configuration", A::Programme, "kv_expert_weakpoint", 1, kAucune, D::WeakPoint},
    {S::Expert, 2, 1, "TransparentButton33", "URLLabel28", "Expert Web UpDate", "Mettre à jour Korvel par internet", A::MiseAJour, "", 0, kAucune, D::WebUpdate},
    // Outils
    {S::Outils, 1, 1, "TransparentButton36", "URLLabel29", "Vérification CD", "Vérifier la bonne lisibilité d'un CD et détecter les erreurs.", A::Programme, "kv_test_cd", 1, kAucune, D::VerificationCD},
    {S::Outils, 1, 2, "TransparentButton34", "URLLabel31", "Destructeur de fichiers", "Supprimer définitivement des fichiers", A::Programme, "kv_destructeur", 1, kAucune, D::Destructeur},
    {S::Outils, 1, 3, "TransparentButton35", "URLLabel30", "Nettoyeur de fichiers", "Détecter et suprimer les fichiers temporaires, internet, cookies", A::Programme, "kv_nettoyeur", 1, kAucune, D::Nettoyeur},
    {S::Outils, 2, 1, "TransparentButton37", "URLLabel32", "Analyse espace disque", "Analyser la répartition de l'espace disque par dossier et par type de fichier", A::Programme, "kv_diskanalyzer", 1, kAucune, D::AnalyseDisque},
    {S::Outils, 2, 2, "TransparentButton38", "URLLabel33", "Analyse des process actifs", "Détecter les process actifs et les programmes chargés au démarrage", A::Programme, "kv_processwatch", 1, kAucune, D::Process},
}};

// One row per Section, in enum order, which is also the buttons' left-to-right order. The fields
// are: section, button object name, button caption, page object name, page title and drawing.
// "Performances" shares the Global drawing with the "Globales système" entry.
constexpr std::array<SectionLanceur, NombreSections> kSections{{
    {S::Perf, "TransparentButton13", "Performances", "PanelPerf", "Tests de performances", D::Global},
    {S::Info, "TransparentButton12", "Informations", "PanelInfo", "Informations sur le matériel", D::Informations},
    {S::Diag, "TransparentButton14", "Diagnostic", "PanelDiag", "Diagnostic", D::Diagnostic},
    {S::Expert, "TransparentButton15", "Experts", "PanelExpert", "Experts", D::Experts},
    {S::Outils, "TransparentButton16", "Outils", "PanelOutils", "Outils", D::Outils},
}};

} // namespace

// A view over the static table; nothing is copied, and the span stays valid for the program's
// lifetime.
std::span<const Entree> Entrees()
{
    return kEntrees;
}

// Same as Entrees(): a view over the static section table, indexed in enum order.
std::span<const SectionLanceur> Sections()
{
    return kSections;
}

} // namespace kv::lanceur
