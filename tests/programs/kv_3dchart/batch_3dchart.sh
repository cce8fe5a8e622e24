#!/bin/sh
# kv_3dchart --batch: KV-video3D and its class for good results; for bad ones the conversion
# message on stderr, exit code 2 and nothing on stdout.
#   batch_3dchart.sh PROGRAMME
set -u
programme="$1"
dossier="$(mktemp -d)"
trap 'rm -rf "$dossier"' EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen

for cas in "59:100:Excellentes performances" "41,9:69:Très bonnes performances" "24.79:41:Bonnes performances" \
           "23:39:Performances moyennes"; do
    arg="${cas%%:*}"; reste="${cas#*:}"; indice="${reste%%:*}"; classe="${reste#*:}"
    "$programme" --batch --json "$arg" >"$dossier/sortie" 2>"$dossier/erreurs" || echec "code $? pour $arg"
    python3 - "$dossier/sortie" "$indice" "$classe" <<'PY' || echec "sortie pour $arg : $(cat "$dossier/sortie")"
import json, sys
r = json.load(open(sys.argv[1]))
assert r["kv_video3d"] == int(sys.argv[2]), r
assert r["appreciation"] == sys.argv[3], r
PY
done
"$programme" --batch 59 >"$dossier/sortie" 2>&1 || echec "code $? en texte"
grep -q "Indice KV-video3D : 100" "$dossier/sortie" || echec "texte : $(cat "$dossier/sortie")"

for arg in "abc" "" "-5" "inf" "0x3B" "99999999999"; do
    "$programme" --batch --json "$arg" >"$dossier/sortie" 2>"$dossier/erreurs"
    code=$?
    [ "$code" -eq 2 ] || echec "code $code pour « $arg »"
    [ ! -s "$dossier/sortie" ] || echec "sortie pour « $arg » : $(cat "$dossier/sortie")"
    partie="${arg%%[.,]*}"
    case "$arg" in
      "") attendu="aucune valeur : donnez le résultat de la mesure 3D" ;;
      -*) attendu="'$partie' est une valeur négative" ;;
      *) attendu="'$partie' n'est pas une valeur flottante correcte" ;;
    esac
    grep -qF "$attendu" "$dossier/erreurs" || echec "message : $(cat "$dossier/erreurs")"
done
"$programme" --batch --json >"$dossier/sortie" 2>"$dossier/erreurs"
[ $? -eq 2 ] || echec "sans résultat"
grep -qF "aucune valeur : donnez le résultat de la mesure 3D (par exemple 59)" "$dossier/erreurs" || echec "message sans résultat"
echo "OK"
