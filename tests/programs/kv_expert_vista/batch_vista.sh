#!/bin/sh
# kv_expert_vista --batch, the real measurements on a sparse image file standing for the drive:
# the three indices, the memory held at 2 147 483 647 bytes at most, four verdicts, no X display
# needed. Then a drive that does not exist: a French message, code 1 and nothing on stdout. A bad
# option, or --rapport (no report here), gives code 2.
#   batch_vista.sh PROGRAMME
set -u
programme="$1"
dossier="$(mktemp -d)"
trap 'rm -rf "$dossier"' EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

# 2 GiB, sparse: a drive the disk layer accepts.
truncate -s 2G "$dossier/disque.img" || exit 1

env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$programme" --batch --json --disque "$dossier/disque.img" \
    >"$dossier/sortie" 2>"$dossier/erreurs"
code=$?
[ "$code" -eq 0 ] || echec "code $code : $(cat "$dossier/erreurs")"
python3 - "$dossier/sortie" <<'PY' || echec "sortie : $(cat "$dossier/sortie")"
import json, sys
o = json.load(open(sys.argv[1], encoding="utf-8"))
mots = {"Insuffisantes", "A la limite", "OK", "OK, plus que suffisantes !"}
assert all(isinstance(o[k], int) and o[k] > 0 for k in ("kv_cpu", "kv_mem", "kv_hd")), o
total = next(int(l.split()[1]) * 1024 for l in open("/proc/meminfo") if l.startswith("MemTotal:"))
assert o["memoire"] == min(total, 2147483647), (o["memoire"], total)
assert len(o["verdicts"]) == 4 and set(o["verdicts"]) <= mots, o["verdicts"]
assert isinstance(o["conclusion"], list), o
assert set(o["pret"]) == {"plus_que_suffisante", "suffisante"}, o["pret"]
if o["pret"]["plus_que_suffisante"] or o["pret"]["suffisante"]:
    assert o["conclusion"][0] == "Votre PC est prêt pour Windows Vista.", o["conclusion"]
PY

QT_QPA_PLATFORM=offscreen "$programme" --batch --json --disque "$dossier/absent.img" >"$dossier/sortie" 2>"$dossier/erreurs"
code=$?
[ "$code" -eq 1 ] || echec "code $code pour un disque absent"
grep -q "ce périphérique n'existe pas" "$dossier/erreurs" || echec "message : $(cat "$dossier/erreurs")"
[ ! -s "$dossier/sortie" ] || echec "sortie inattendue : $(cat "$dossier/sortie")"

# An unknown option, and --rapport: this program writes no report.
for options in "--lecteur x" "--rapport"; do
    # shellcheck disable=SC2086
    QT_QPA_PLATFORM=offscreen "$programme" --batch $options >/dev/null 2>"$dossier/erreurs"
    code=$?
    [ "$code" -eq 2 ] || echec "code $code pour $options"
    grep -q "Utilisation : kv_expert_vista --batch \[--json\] \[--disque CHEMIN\]" "$dossier/erreurs" \
        || echec "usage : $(cat "$dossier/erreurs")"
done
exit 0
