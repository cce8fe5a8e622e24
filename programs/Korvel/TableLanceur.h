#pragma once
// The launcher's entries: section, controls, texts and action of each, fixed at build time.
#include "sysinfo/modele/KVInfoPages.h"

#include <span>

namespace kv::lanceur {

enum class Section { Perf, Info, Diag, Expert, Outils };
constexpr int NombreSections = 5;

// The picture of an entry or of a section button (drawn by Icones.cpp).
enum class Dessin {
    Processeur, Memoire, Disque, Affichage2D, Affichage3D, CDROM, CleUSB, Internet, Reseau, Multithread, Global,
    Explorateur, Video, CarteMere, Systeme, Applications, Peripheriques, Stabilite, MireVideo, ReseauTest,
    ExpertConfig, ExpertVista, WeakPoint, WebUpdate, VerificationCD, Destructeur, Nettoyeur, AnalyseDisque, Process,
    Informations, Diagnostic, Experts, Outils,
};

enum class Action { Programme, FenetreInfos, MiseAJour };

struct Entree {
    Section section;
    int ligne, colonne;          // from 1; row 1 of "Informations" stands above its rule
    const char* bouton;          // icon button
    const char* libelle;         // link caption
    const char* legende;
    const char* description;
    Action action;
    const char* programme;       // plain file name in the program folder
    int attente;                 // seconds of hourglass after the start
    sysinfo::EnsemblePages pages;
    Dessin dessin;
};

std::span<const Entree> Entrees();

struct SectionLanceur {
    Section section;
    const char* bouton;          // section button
    const char* legendeBouton;
    const char* page;            // the white panel
    const char* titre;
    Dessin dessin;
};

// Left to right, as the buttons stand.
std::span<const SectionLanceur> Sections();

} // namespace kv::lanceur
