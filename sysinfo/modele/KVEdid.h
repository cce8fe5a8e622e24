#pragma once
// EDID blocks of monitors (/sys/class/drm/*/edid). Untrusted input: a block shorter than 128 bytes
// or without the fixed header decodes to nothing; descriptors are read within the base block.
#include <QByteArray>
#include <QString>
#include <optional>

namespace kv::sysinfo {

struct InfosEdid {
    QString fabricant;       // three-letter PNP id: "DEL"
    int produit = 0;         // product code
    quint32 numeroSerie = 0; // serial number field
    QString nom;             // monitor name descriptor (0xFC); empty when absent
    QString serieTexte;      // serial number descriptor (0xFF)
    int largeurCm = 0, hauteurCm = 0;
    int semaine = 0;         // 0 when not given; 255 means the year is a model year
    int annee = 0;
    QString version;         // "1.4"
    double gamma = 0;        // 0 when not given
    bool numerique = false;
    bool sommeValide = false; // checksum of the base block
    int extensions = 0;
};

std::optional<InfosEdid> DecoderEdid(const QByteArray& octets);

} // namespace kv::sysinfo
