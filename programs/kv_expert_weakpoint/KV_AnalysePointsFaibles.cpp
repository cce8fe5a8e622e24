#include "programs/kv_expert_weakpoint/KV_AnalysePointsFaibles.h"

#include "kernels/cpu/KV2000_PerfCPU.h"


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
    const QPointF memoire(m + 40, 10), disque(20, h + 30), video(-v - 30, 0);
    return {{
        {{0, 0}, {m, 0}, nullptr},
        {{0, 0}, {-v, 0}, nullptr},
        {{-v, 0}, {0, h}, nullptr},
        {{m, 0}, {0, h}, nullptr},
        {memoire, memoire, "Mémoire"},
        {disque, disque, "Disque dur"},
        {video, video, "Video"},
    }};
}

} // namespace kv::weakpoint
