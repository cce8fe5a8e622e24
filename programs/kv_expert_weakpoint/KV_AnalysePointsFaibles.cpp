#include "programs/kv_expert_weakpoint/KV_AnalysePointsFaibles.h"

#include "kernels/cpu/KV2000_PerfCPU.h"

#include <QLocale>

#include <algorithm>
#include <iterator>


namespace kv::weakpoint {

namespace {

template <typename Ligne>
const Ligne& Choisir(std::span<const Ligne> echelle, std::int32_t valeur)
{
    for (const Ligne& l : echelle)
        if (l.auDessusDe == SansSeuil || valeur > l.auDessusDe)
            return l;
    return echelle.back();
}

} // namespace

QString LigneDe(std::span<const LigneComposant> echelle, std::int32_t pourcentage)
{
    return QString::fromUtf8(Choisir(echelle, pourcentage).ligne);
}

const LigneAttente& AttenteDe(std::int32_t indiceCPU)
{
    return Choisir(std::span<const LigneAttente>(Attentes), indiceCPU);
}

std::int32_t Pourcentage(std::int32_t indice, std::int32_t attendu)
{
    const std::int64_t produit = std::int64_t(indice) * 100;
    return kv::Arrondir(static_cast<long double>(produit) / attendu);
}

Analyse Analyser(std::int32_t cpu, std::int32_t mem, std::int32_t hd, std::int32_t video2D)
{
    Analyse a;
    a.FIndiceCPU = cpu;
    const LigneAttente& attente = AttenteDe(cpu);
    a.FAttenduMem = attente.attenduMem;
    a.FAttenduHD = attente.attenduHD;
    a.FAttenduVideo = attente.attenduVideo;
    a.FRatioMem = Pourcentage(mem, a.FAttenduMem);
    a.FRatioHD = Pourcentage(hd, a.FAttenduHD);
    a.FRatioVideo = Pourcentage(video2D, a.FAttenduVideo);
    a.lignes << QString::fromUtf8(attente.ligne) << LigneDe(LignesMemoire, a.FRatioMem)
             << LigneDe(LignesDisque, a.FRatioHD)
             << LigneDe(LignesVideo, a.FRatioVideo);
    return a;
}

std::array<FormeTriangle, 7> FormesTriangle(std::int32_t ratioMem, std::int32_t ratioHD, std::int32_t ratioVideo)
{
    const double m = ratioMem, h = ratioHD, v = ratioVideo;
    std::array<FormeTriangle, 7> f{{
        {{0, 0}, {m, 0}, nullptr},
        {{0, 0}, {-v, 0}, nullptr},
        {{-v, 0}, {0, h}, nullptr},
        {{m, 0}, {0, h}, nullptr},
        {{m + 40, 10}, {m + 40, 10}, "Mémoire"},
        {{20, h + 30}, {20, h + 30}, "Disque dur"},
        {{-v - 30, 0}, {-v - 30, 0}, "Video"},
    }};
    // Beyond the axes the name would be drawn off the chart: inside the edge instead, clear of
    // the arrowheads, on the side of the horizontal axis that the sides do not run through, and
    // for the hard disk on the side of its axis that no side crosses near the edge.
    const auto placer = [&f](int i, QPointF ou, Qt::Alignment alignement) { f[i] = {ou, ou, f[i].texte, alignement}; };
    const double cote = h >= 0 ? -16 : 16;
    if (m > BorneAxes)
        placer(4, {BorneAxes - 22, cote}, Qt::AlignRight | Qt::AlignVCenter);
    else if (m < -BorneAxes)
        placer(4, {-BorneAxes + 22, cote}, Qt::AlignLeft | Qt::AlignVCenter);
    if (v > BorneAxes)
        placer(6, {-BorneAxes + 22, cote}, Qt::AlignLeft | Qt::AlignVCenter);
    else if (v < -BorneAxes)
        placer(6, {BorneAxes - 22, cote}, Qt::AlignRight | Qt::AlignVCenter);
    if (h > BorneAxes || h < -BorneAxes) {
        const double y = h > 0 ? BorneAxes - 8 : -BorneAxes + 8;
        const double reste = 1 - y / h;  // where the two slanted sides cross that height
        const double xs[] = {m * reste, -v * reste};
        const bool droiteLibre = std::none_of(std::begin(xs), std::end(xs), [](double x) { return x > 6 && x < 60; });
        if (droiteLibre)
            placer(5, {12, y}, Qt::AlignLeft | Qt::AlignVCenter);
        else
            placer(5, {-12, y}, Qt::AlignRight | Qt::AlignVCenter);
    }
    return f;
}

std::vector<FormeTriangle> MarquesHorsAxes(std::int32_t ratioMem, std::int32_t ratioHD, std::int32_t ratioVideo)
{
    std::vector<FormeTriangle> marques;
    // Two arrowheads, the outer one's tip on the edge; `sens` points outwards along the axis.
    const auto fleches = [&marques](QPointF sens) {
        const QPointF travers(-sens.y(), sens.x());
        // The axes are wider than high on screen: the arrowheads' sizes in value units look alike.
        const double longueur = sens.x() != 0 ? 9 : 14, largeur = sens.x() != 0 ? 9 : 6;
        for (double recul : {0.0, longueur * 0.8}) {
            const QPointF pointe = sens * (BorneAxes - recul);
            const QPointF base = pointe - sens * longueur;
            marques.push_back({base + travers * largeur, pointe, nullptr});
            marques.push_back({base - travers * largeur, pointe, nullptr});
        }
    };
    const auto marquer = [&fleches](std::int32_t ratio, QPointF sens) {
        if (ratio > BorneAxes)
            fleches(sens);
        else if (ratio < -BorneAxes)
            fleches(-sens);
    };
    marquer(ratioMem, {1, 0});
    marquer(ratioHD, {0, 1});
    marquer(ratioVideo, {-1, 0});
    return marques;
}

QString TextePourcentage(std::int32_t pourcentage)
{
    const QLocale francais(QLocale::French, QLocale::France);
    QString texte = francais.toString(pourcentage);
    texte.replace(francais.groupSeparator(), QString(QChar(0x00A0)));
    return texte + QChar(0x00A0) + QLatin1Char('%');
}

} // namespace kv::weakpoint
