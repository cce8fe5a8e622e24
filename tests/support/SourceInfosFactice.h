#pragma once
// A machine to show that counts its gatherings: each page holds a header, the number of the
// gathering it comes from, a check row and a separator.
#include "sysinfo/modele/KVInfoPages.h"

#include <QApplication>

namespace test {

class SourceInfosFactice : public kv::sysinfo::SourceInfos {
public:
    explicit SourceInfosFactice(bool dejaRassemble = false) : rassemble_(dejaRassemble) {}

    bool DejaRassemble() const override { return rassemble_; }
    void Rassembler() override
    {
        ++rassemblements;
        rassemble_ = true;
        const QCursor* c = QApplication::overrideCursor();
        curseurPendant = c ? c->shape() : Qt::ArrowCursor;
    }
    kv::sysinfo::LignesPage Lignes(kv::sysinfo::Page page) const override
    {
        using L = kv::sysinfo::LigneInfo;
        if (!rassemble_)
            return {};
        return {
            L{L::Style::Entete, QStringLiteral("Page %1").arg(int(page)), {}, false},
            L{L::Style::Normale, QStringLiteral("Rassemblement"), QString::number(rassemblements), false},
            L{L::Style::Coche, QStringLiteral("Présent"), {}, true},
            L{L::Style::Separateur, {}, {}, false},
            L{L::Style::Normale, QStringLiteral("Fabricant"), QStringLiteral("Exemple SA"), false},
        };
    }

    int rassemblements = 0;
    Qt::CursorShape curseurPendant = Qt::ArrowCursor;  // the cursor shown while gathering

private:
    bool rassemble_;
};

} // namespace test
