# Checks the JSON object of `kv_bench_mem --batch --json` (on stdin) against this machine: the
# sweep's 14 entries, and the RAM block chosen from the caches /sys reports for cpu0.
import glob
import json
import os
import sys

o = json.load(sys.stdin)
assert isinstance(o["kv_mem"], int) and o["kv_mem"] > 0
assert o["debit_copie"] > 0 and o["temps_copie_ms"] > 0
b = o["debits_blocs"]
assert len(b) == 14 and all(isinstance(x, int) and x > 0 for x in b)
assert all(b[i] >= b[i + 1] for i in range(13))
assert o["debit_l1"] == b[0] and o["debit_l2"] in b + [0]
assert o["appreciation"]


def taille(texte):
    texte = texte.strip()
    multiple = {"K": 1 << 10, "M": 1 << 20, "G": 1 << 30}.get(texte[-1:], 1)
    return int(texte[:-1] if multiple > 1 else texte) * multiple


caches = []
for d in glob.glob("/sys/devices/system/cpu/cpu0/cache/index*"):
    try:
        with open(os.path.join(d, "level")) as n, open(os.path.join(d, "type")) as t, open(os.path.join(d, "size")) as s:
            if t.read().strip() in ("Data", "Unified"):
                caches.append((int(n.read()), taille(s.read())))
    except (OSError, ValueError):
        pass
dernier = max(caches)[1] if caches else 32 << 20
attendu = 8 << 20 if dernier < 8 << 20 else -(-4 * dernier // (1 << 20)) * (1 << 20)
assert o["bloc_ram_ko"] == attendu // 1024, (o["bloc_ram_ko"], attendu // 1024)
assert 0 < o["debit_ram"] <= b[0]
if attendu == 8 << 20:
    assert o["debit_ram"] == b[13]
