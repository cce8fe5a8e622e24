#!/usr/bin/env python3
"""Checks the layers of the source tree: who may include whom, and what the results server links.

Arrows point down only: programs -> common, sysinfo, kernels -> platform. A program folder never
includes another program's folder; kernels and platform include no Qt and nothing above them.
Usage: couches.py SOURCE_ROOT [SERVER_BINARY]
"""
import pathlib
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def inclusions(racine, dossier):
    for f in sorted((racine / dossier).rglob('*')):
        if f.suffix in ('.h', '.cpp') and f.is_file():
            for m in INCLUDE.finditer(f.read_text(encoding='utf-8', errors='replace')):
                yield f.relative_to(racine).as_posix(), m.group(1), m.group(2)


def verifier(racine):
    fautes = []
    # What each layer may not include (quoted paths from the root, or system headers).
    interdits = {
        'platform': (('common/', 'sysinfo/', 'kernels/', 'programs/', 'tests/'), True),
        'kernels': (('common/', 'sysinfo/', 'programs/', 'tests/'), True),
        'common': (('sysinfo/', 'programs/', 'tests/'), False),
        'sysinfo': (('programs/', 'tests/'), False),
    }
    for couche, (prefixes, sansQt) in interdits.items():
        for fichier, genre, chemin in inclusions(racine, couche):
            if genre == '"' and chemin.startswith(prefixes):
                fautes.append(f'{fichier}: includes "{chemin}" from a higher layer')
            if sansQt and genre == '<' and re.match(r'Q[A-Za-z]', chemin):
                fautes.append(f'{fichier}: includes <{chemin}>, a Qt header')
    # The model, the components and the processes of sysinfo use the core of common/ at most.
    for sous in ('modele', 'composants', 'processus'):
        if (racine / 'sysinfo' / sous).is_dir():
            for fichier, genre, chemin in inclusions(racine, 'sysinfo/' + sous):
                if genre == '"' and chemin.startswith('common/') and not chemin.startswith('common/noyau/'):
                    fautes.append(f'{fichier}: a widget-free library includes the widget frame ("{chemin}")')
    # The widget-free core of common/ uses no widget header.
    for fichier, genre, chemin in inclusions(racine, 'common/noyau'):
        if genre == '"' and chemin.startswith('common/') and not chemin.startswith('common/noyau/'):
            fautes.append(f'{fichier}: the core includes the widget frame ("{chemin}")')
    # A program folder includes only itself and the shared folders; a shared folder no program.
    for fichier, genre, chemin in inclusions(racine, 'programs'):
        if genre != '"' or not chemin.startswith('programs/'):
            continue
        source = fichier.split('/')[1]
        cible = chemin.split('/')[1]
        if cible != source and not cible.startswith('commun_'):
            fautes.append(f'{fichier}: includes another program\'s folder ("{chemin}")')
    return fautes


def bibliotheques(binaire):
    sortie = subprocess.run(['readelf', '-d', binaire], capture_output=True, text=True, check=True).stdout
    return re.findall(r'\(NEEDED\).*\[(.+)\]', sortie)


def main():
    racine = pathlib.Path(sys.argv[1])
    fautes = verifier(racine)
    if len(sys.argv) > 2:
        for lib in bibliotheques(sys.argv[2]):
            if re.match(r'libQt6(Widgets|Charts|PrintSupport|OpenGLWidgets)', lib):
                fautes.append(f'{sys.argv[2]}: linked to {lib}')
    for f in fautes:
        print(f)
    return 1 if fautes else 0


if __name__ == '__main__':
    sys.exit(main())
