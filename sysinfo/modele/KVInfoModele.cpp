/*
 * Gives access to the model's labelled values. Elements are ordered label/value lists that are
 * searched linearly, and the adders return the element so calls can be chained. Sections are
 * looked up by their Latin-1 name; a missing section yields a shared empty list, so callers can
 * iterate without testing for it.
 */
#include "sysinfo/modele/KVInfoModele.h"

namespace kv::sysinfo {

QString Element::Valeur(const QString& libelle) const
{
    for (const auto& [l, v] : champs)
        if (l == libelle)
            return v;
    return {};
}

Element& Element::Ajouter(const QString& libelle, const QString& valeur)
{
    champs.append({libelle, valeur});
    return *this;
}

Element& Element::AjouterSiPresent(const QString& libelle, const QString& valeur)
{
    if (!valeur.isEmpty())
        champs.append({libelle, valeur});
    return *this;
}

const Elements& ModeleMachine::Section(const char* nom) const
{
    // A reference to this static stays valid for callers even when the section is absent.
    static const Elements vide;
    const auto it = sections.constFind(QString::fromLatin1(nom));
    return it == sections.cend() ? vide : *it;
}

Element ModeleMachine::Unique(const char* nom) const
{
    const Elements& e = Section(nom);
    // When the section is missing or empty, the result is an element with no fields, so every
    // Valeur on it returns an empty string.
    return e.isEmpty() ? Element() : e.front();
}

QString VersionModele()
{
    return QStringLiteral(KV_VERSION_SUITE);
}

} // namespace kv::sysinfo
