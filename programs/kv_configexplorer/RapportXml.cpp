/*
 * Produces the XML report of one machine and its companion stylesheet. RapportXml walks the same
 * tree the viewer builds, writing a Noeud element per node, one Ligne per row, and children nested
 * inside. FeuilleXsl returns the fixed XSLT that the report's processing instruction names as
 * SIXMLReport.xsl. EcrireRapportXml writes both through one EcritureGroupee and places the
 * stylesheet in the report's folder, so the relative reference resolves.
 */
#include "programs/kv_configexplorer/RapportXml.h"

#include "common/noyau/KVFichiersRapport.h"
#include "platform/KVErreur.h"
#include "sysinfo/arbre/ArbreConfig.h"

#include <QFileInfo>
#include <QXmlStreamWriter>
#include <functional>

namespace kv::explorateur {

using namespace kv::sysinfo;

// The root Rapport element carries the machine, system and version from the model's header, and
// the nodes nest as the tree does.
QByteArray RapportXml(const ModeleMachine& modele)
{
    QByteArray octets;
    QXmlStreamWriter x(&octets);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    // The href is relative, so the stylesheet must sit in the report's folder; EcrireRapportXml
    // puts it there.
    x.writeProcessingInstruction(QStringLiteral("xml-stylesheet"), QStringLiteral("type=\"text/xsl\" href=\"SIXMLReport.xsl\""));
    x.writeStartElement(QStringLiteral("Rapport"));
    x.writeAttribute(QStringLiteral("machine"), modele.entete.machine);
    x.writeAttribute(QStringLiteral("systeme"), modele.entete.texte1);
    x.writeAttribute(QStringLiteral("version"), modele.entete.version);
    // Indexed by int(l.style) in the same order as in BatchExplorateur.cpp. The stylesheet uses
    // these words as CSS classes and tests for "coche".
    const char* styles[] = {"entete", "separateur", "coche", "normale"};
    // A std::function rather than auto lets the lambda call itself for the children.
    std::function<void(const NoeudConfig&)> ecrire = [&](const NoeudConfig& n) {
        x.writeStartElement(QStringLiteral("Noeud"));
        x.writeAttribute(QStringLiteral("texte"), n.texte);
        // LignesNoeud is called here without name lists, unlike in the batch tree output.
        for (const LigneInfo& l : LignesNoeud(modele, n)) {
            x.writeStartElement(QStringLiteral("Ligne"));
            x.writeAttribute(QStringLiteral("style"), QString::fromLatin1(styles[int(l.style)]));
            x.writeAttribute(QStringLiteral("libelle"), l.libelle);
            x.writeAttribute(QStringLiteral("valeur"), l.valeur);
            x.writeEndElement();
        }
        for (const NoeudConfig& e : n.enfants)
            ecrire(e);
        x.writeEndElement();
    };
    ecrire(ConstruireArbre(modele));
    x.writeEndElement();
    x.writeEndDocument();
    return octets;
}

QByteArray FeuilleXsl()
{
    // The page lists only the nodes that have rows, flattened into one heading and table each. A
    // coche row shows a ticked box when valeur is "1" and an empty box otherwise.
    return QByteArrayLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:template match="/Rapport">
<html><head><title><xsl:value-of select="@machine"/></title>
<style>body{font-family:sans-serif;font-size:10pt} h2{background:#486DA2;color:white;padding:2px}
td{padding:1px 6px} .entete{font-weight:bold} .separateur td{border-bottom:1px solid silver}</style></head>
<body><h1><xsl:value-of select="@machine"/></h1><p><xsl:value-of select="@systeme"/></p>
<xsl:for-each select="//Noeud[Ligne]"><h2><xsl:value-of select="@texte"/></h2><table>
<xsl:for-each select="Ligne"><tr class="{@style}"><td><xsl:value-of select="@libelle"/></td>
<td><xsl:choose><xsl:when test="@style='coche'"><xsl:if test="@valeur='1'">&#x2611;</xsl:if><xsl:if test="@valeur!='1'">&#x2610;</xsl:if></xsl:when>
<xsl:otherwise><xsl:value-of select="@valeur"/></xsl:otherwise></xsl:choose></td></tr></xsl:for-each>
</table></xsl:for-each></body></html>
</xsl:template>
</xsl:stylesheet>
)");
}

void EcrireRapportXml(const QString& chemin, const sysinfo::ModeleMachine& modele)
{
    // An empty path is refused before anything is built.
    if (chemin.isEmpty())
        throw Erreur("Impossible d'écrire le rapport XML : nom de fichier vide.");
    const QByteArray rapport = RapportXml(modele), style = FeuilleXsl();
    EcritureGroupee fichiers;
    fichiers.Ajouter(chemin, rapport);
    // The stylesheet's name is fixed, so reports written to one folder share a single stylesheet
    // file, and each write replaces it.
    fichiers.Ajouter(QFileInfo(chemin).absolutePath() + QStringLiteral("/SIXMLReport.xsl"), style);
    // Both contents are added first, and only here are the files replaced.
    fichiers.Remplacer();
}

} // namespace kv::explorateur
