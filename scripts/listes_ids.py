#!/usr/bin/env python3
# Écrit PCIDEVS.TXT et USBDEVS.TXT (les listes de noms de l'explorateur de configuration) à partir
# des listes pci.ids et usb.ids de Debian (paquets pci.ids et usb.ids, format hwdata).
#   PCIDEVS.TXT : « V<tab>10DE<tab>NVIDIA Corporation » puis ses « D<tab>0020<tab>NV4 [Riva TNT] »
#   USBDEVS.TXT : « 1D6B=Linux Foundation » et « 1D6B:0002=2.0 root hub »
# Usage : listes_ids.py PCI.IDS USB.IDS DOSSIER
import re
import sys

VENDEUR = re.compile(r"^([0-9a-fA-F]{4})  (.*)$")
APPAREIL = re.compile(r"^\t([0-9a-fA-F]{4})  (.*)$")


def lignes_ids(chemin):
    """Couples (vendeur?, id en capitales, nom) jusqu'à la section des classes."""
    with open(chemin, encoding="utf-8", errors="replace") as f:
        for ligne in f:
            ligne = ligne.rstrip("\r\n")
            if ligne.startswith("C "):
                return
            v = VENDEUR.match(ligne)
            if v:
                yield True, v.group(1).upper(), v.group(2).strip()
                continue
            a = APPAREIL.match(ligne)
            if a:
                yield False, a.group(1).upper(), a.group(2).strip()


def ecrire(chemin, lignes):
    with open(chemin, "w", encoding="utf-8", newline="\n") as f:
        f.writelines(l + "\n" for l in lignes)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write("Usage : listes_ids.py PCI.IDS USB.IDS DOSSIER\n")
        return 2
    pci, usb, dossier = argv[1:]
    ecrire(dossier + "/PCIDEVS.TXT",
           [("V\t" if vendeur else "D\t") + ident + "\t" + nom for vendeur, ident, nom in lignes_ids(pci)])
    sortie, courant = [], ""
    for vendeur, ident, nom in lignes_ids(usb):
        if vendeur:
            courant = ident
            sortie.append(f"{ident}={nom}")
        else:
            sortie.append(f"{courant}:{ident}={nom}")
    ecrire(dossier + "/USBDEVS.TXT", sortie)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
