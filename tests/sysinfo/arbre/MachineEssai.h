/*
 * Builds one ModeleMachine for the explorer tests: a header, then each section filled with Element
 * rows made by chained Ajouter calls, every value a string. Sizes are written as byte counts by
 * shifting, so 16ull << 30 is 17179869184 bytes, which the memory view shows as 16384 MB. The
 * sections refer to each other: PCI addresses place functions on buses, USB Parent fields chain
 * devices, the partition names its disk, and the root volume's Source names that partition. Only
 * the machine name and the system name come from the arguments.
 */
#pragma once
// A small hand-made machine for the explorer's tree and windows.
#include "sysinfo/modele/KVInfoModele.h"

#include <QDateTime>

namespace kv::test {

// A small machine: one processor, PCI functions on two buses, a USB hub with a device behind it,
// a disk with a mounted partition, a network share, a printer, a sound card.
inline sysinfo::ModeleMachine Machine(const QString& nom, const QString& systeme = QStringLiteral("Debian 12"))
{
    using namespace kv::sysinfo;
    ModeleMachine m;
    m.entete = {nom, systeme, QStringLiteral("6.1"), QStringLiteral("8.0.2"), QDateTime(QDate(2026, 12, 1), QTime(10, 0))};
    m.sections[section::Ordinateur] = {Element().Ajouter("Nom", nom).Ajouter("Utilisateur", "anne")};
    m.sections[section::Systeme] = {Element().Ajouter("Nom", systeme).Ajouter("Version", "12")};
    // Coeurs 4 and Processeurs logiques 8 give the processor view's two logical processors per
    // core; Famille, Modèle and Stepping make its generic name.
    m.sections[section::Processeurs] = {Element().Ajouter("Nom", "Core i7").Ajouter("Fabricant", "GenuineIntel")
                                            .Ajouter("Famille", "6").Ajouter("Modèle", "142").Ajouter("Stepping", "10")
                                            .Ajouter("Fréquence", "1900 MHz").Ajouter("Fréquence de base", "1900 MHz")
                                            .Ajouter("Fréquence maximale", "4200 MHz").Ajouter("Coeurs", "4")
                                            .Ajouter("Processeurs logiques", "8").Ajouter("Architecture", "x64 (AMD or Intel)")};
    // Level 1 has a data and an instruction cache of 32 Ko each, which the cache view adds up to
    // 64 K; the fields left out come back as empty rows.
    m.sections[section::CachesCpu] = {
        Element().Ajouter("Niveau", "L1").Ajouter("Type", "Données").Ajouter("Taille", "32 Ko").Ajouter("Associativité", "8 voies")
            .Ajouter("Taille de ligne", "64 octets"),
        Element().Ajouter("Niveau", "L1").Ajouter("Type", "Instructions").Ajouter("Taille", "32 Ko"),
        Element().Ajouter("Niveau", "L2").Ajouter("Type", "Unifié").Ajouter("Taille", "1,0 Mo").Ajouter("Associativité", "4 voies"),
        Element().Ajouter("Niveau", "L3").Ajouter("Type", "Unifié").Ajouter("Taille", "8,0 Mo")};
    // Out of order, one empty group, one the explorer does not know and the leaf-7 one, which comes last.
    m.sections[section::FonctionsCpu] = {Element().Ajouter("Groupe", "Standard-2").Ajouter("SSE3 - Instructions SSE3", "1"),
                                         Element().Ajouter("Groupe", "Standard-1").Ajouter("FPU - Unité de calcul flottant intégrée", "1")
                                             .Ajouter("PAE - Extension d'adresse physique", "0"),
                                         Element().Ajouter("Groupe", "Extended-1"), Element().Ajouter("Groupe", "Jeu de base").Ajouter("X", "1"),
                                         Element().Ajouter("Groupe", "Standard-7").Ajouter("AVX2 - Instructions AVX2", "1")
                                             .Ajouter("SHA - Instructions de hachage SHA", "0")};
    m.sections[section::Memoire] = {Element().Ajouter("Physique total", QString::number(16ull << 30))
                                        .Ajouter("Physique disponible", QString::number(8ull << 30))};
    // Bus 0 holds functions 00.0, 1f.0 and 1f.3, and the tree hangs 1f.3 under 1f.0, function 0 of
    // the same device; bus 1 holds the video card. Its identifier, subsystem, revision, driver,
    // interrupt and three resource ranges, one above 4 GB, each become a row of the device view.
    m.sections[section::Pci] = {
        Element().Ajouter("Adresse", "0000:00:00.0").Ajouter("Classe", "Host bridge").Ajouter("Fabricant", "Intel"),
        Element().Ajouter("Adresse", "0000:00:1f.0").Ajouter("Classe", "ISA bridge").Ajouter("Fabricant", "Intel"),
        Element().Ajouter("Adresse", "0000:00:1f.3").Ajouter("Classe", "Audio device").Ajouter("Fabricant", "Intel"),
        Element().Ajouter("Adresse", "0000:01:00.0").Ajouter("Classe", "VGA").Ajouter("Fabricant", "AMD")
            .Ajouter("Identifiant", "1002:7340").Ajouter("Sous-système", "1462:3832").Ajouter("Révision", "c1")
            .Ajouter("Pilote", "amdgpu").Ajouter("IRQ", "130")
            .Ajouter("Ressources", "mem 0xd0000000-0xdfffffff, io 0xe000-0xe0ff, mem 0x3fe0000000-0x3fefffffff")};
    // The display adapter repeats the video card's identifier; 4ull << 30 = 4294967296 bytes shows
    // as 4096 MB.
    m.sections[section::Affichage] = {Element().Ajouter("Nom", "card0").Ajouter("Fabricant", "AMD/ATI").Ajouter("Identifiant", "1002:7340")
                                          .Ajouter("Mémoire", QString::number(4ull << 30)).Ajouter("Version du BIOS", "113-D3")};
    // Parent links chain controller usb1, hub 1-1 and device 1-1.4; the last number of a path is
    // its port, hence Port[1] and Port[4] in the tree. The version " 2.00" and power "100mA" come
    // out as 2.0 and 100 mA in the USB view.
    m.sections[section::Usb] = {
        Element().Ajouter("Chemin", "usb1").Ajouter("Parent", "").Ajouter("Nom", "xHCI Host Controller").Ajouter("Classe", "09"),
        Element().Ajouter("Chemin", "1-1").Ajouter("Parent", "usb1").Ajouter("Nom", "Concentrateur USB").Ajouter("Classe", "09"),
        Element().Ajouter("Chemin", "1-1.4").Ajouter("Parent", "1-1").Ajouter("Nom", "Souris").Ajouter("Produit", "Souris")
            .Ajouter("Fabricant", "Logitech").Ajouter("Identifiant", "046d:c077").Ajouter("Version USB", " 2.00")
            .Ajouter("Classe", "00").Ajouter("Puissance max.", "100mA").Ajouter("Interfaces", "03 usbhid")};
    // 512ull << 20 bytes gives the disk label SSD 1 (512 MB); the SCSI address 0:0:1:0 supplies
    // the Adapter, Target and LUN rows.
    m.sections[section::Disques] = {Element().Ajouter("Numéro", "0").Ajouter("Nom", "sda").Ajouter("Modèle", "SSD 1")
                                        .Ajouter("Taille", QString::number(512ull << 20)).Ajouter("Amovible", "0")
                                        .Ajouter("Numéro de série", "S3Z").Ajouter("Révision", "1B6Q").Ajouter("Bus", "ATA")
                                        .Ajouter("Adresse SCSI", "0:0:1:0").Ajouter("Octets par secteur", "512")
                                        .Ajouter("Température", "36,0 °C")};
    // The only sensor; emptying this section makes the probe group report that none is available.
    m.sections[section::SondesCpu] = {Element().Ajouter("Nom", "coretemp Package id 0").Ajouter("Genre", "Température")
                                          .Ajouter("Valeur", "47,0 °C").Ajouter("Pilote", "coretemp")};
    // The partition names disk sda, so it hangs under that disk; 256ull << 20 bytes gives its 256
    // MB label.
    m.sections[section::Partitions] = {Element().Ajouter("Nom", "sda1").Ajouter("Disque", "sda").Ajouter("Début", "1048576")
                                           .Ajouter("Taille", QString::number(256ull << 20)).Ajouter("Etiquette", "Système")
                                           .Ajouter("UUID", "abcd-1234")};
    // Source /dev/sda1 ties the root volume to the partition, whose view then shows the volume's
    // size and free space.
    m.sections[section::Volumes] = {Element().Ajouter("Point de montage", "/").Ajouter("Source", "/dev/sda1")
                                        .Ajouter("Système de fichiers", "ext4").Ajouter("Taille", QString::number(250ull << 20))
                                        .Ajouter("Libre", QString::number(128ull << 20))};
    // Reseau_ holds network mounts, listed under Lecteurs réseau, apart from the adapters in
    // Reseau below.
    m.sections[section::Reseau_] = {Element().Ajouter("Point de montage", "/mnt/partage").Ajouter("Source", "srv:/export")
                                        .Ajouter("Système de fichiers", "nfs4")};
    // The adapter view joins the two addresses without the space and writes 1000 Mbit/s as 1000000
    // Kbps.
    m.sections[section::Reseau] = {Element().Ajouter("Nom", "eth0").Ajouter("Adresse MAC", "AA:BB:CC:DD:EE:FF")
                                       .Ajouter("Genre", "Ethernet").Ajouter("Adresses IP", "10.0.0.2, 10.0.0.3")
                                       .Ajouter("Vitesse", "1000 Mbit/s").Ajouter("MTU", "1500")};
    m.sections[section::Imprimantes] = {Element().Ajouter("Nom", "Laser").Ajouter("Modèle", "HP LaserJet 4")
                                            .Ajouter("Connexion", "usb://HP/LaserJet").Ajouter("Description", "Bureau 2")};
    // Sortie, Entrée and Nom feed the audio view's WAVE Out, WAVE In and Mixer rows.
    m.sections[section::Audio] = {Element().Ajouter("Nom", "HDA Intel PCH").Ajouter("Carte", "0")
                                      .Ajouter("Sortie", "ALC3246 Analog").Ajouter("Entrée", "ALC3246 Mic")};
    return m;
}

} // namespace kv::test
