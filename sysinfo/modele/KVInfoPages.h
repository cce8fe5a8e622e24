#pragma once
// What the overview window and the batch mode show of a machine: 22 pages of label/value rows.
#include <QList>
#include <QString>
#include <memory>

#include "platform/KVRacines.h"

namespace kv::sysinfo {

// Fixed order: a page's number is its bit in a page set.
enum class Page : int {
    Machine = 0, OS, CPU, Memory, Display, Monitor, APM, Media, Network, Devices, Printers,
    Storage, USB, Engines, Drives, TimeZone, Startup, Software, Processes, About, Drivers, Services,
};
constexpr int NombrePages = 22;

using EnsemblePages = quint32;
constexpr EnsemblePages BitPage(Page p) { return EnsemblePages(1) << int(p); }
constexpr EnsemblePages ToutesLesPages = (EnsemblePages(1) << NombrePages) - 1;

struct LigneInfo {
    enum class Style { Entete, Separateur, Coche, Normale };
    Style style = Style::Normale;
    QString libelle;
    QString valeur;       // empty for separators; a header's, when it has one, is shown beside it
    bool coche = false;   // only for Style::Coche
    bool operator==(const LigneInfo&) const = default;
};
using LignesPage = QList<LigneInfo>;

// A machine to show: the live one, or a stored snapshot.
class SourceInfos {
public:
    virtual ~SourceInfos() = default;
    // True once the data were gathered (a stored snapshot always is).
    virtual bool DejaRassemble() const = 0;
    // Gathers everything again (a stored snapshot keeps what it holds).
    virtual void Rassembler() = 0;
    virtual LignesPage Lignes(Page page) const = 0;
};

// The running machine, read under the given roots; gathers nothing until Rassembler().
std::unique_ptr<SourceInfos> CreerSourceMachine(const Racines& racines);

} // namespace kv::sysinfo
