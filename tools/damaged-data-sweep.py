#!/usr/bin/env python3
# The damaged-data sweep of tests/game/damaged_data_test.cpp, run through the
# game program so that each case's outcome can be counted (docs/reliability.md):
# every field of every component of scenes/Gadgets.json and of the templates it
# places is left out, then given {"damaged": true}; the game either still loads
# the scene and plays a frame (exit 0) or refuses it (exit 1) with a message that
# should name the damaged file. Any other exit is a fault.
#
#   python3 tools/damaged-data-sweep.py . build/leapfin
#
# Four workers, each on its own copy of the asset folder.
import json, os, shutil, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor

root, binary = sys.argv[1], os.path.abspath(sys.argv[2])
assets = os.path.join(root, "assets")

def collect(j, out):
    if isinstance(j, dict):
        t = j.get("template")
        if isinstance(t, str) and t not in out:
            out.add(t)
            collect(json.load(open(os.path.join(assets, t))), out)
        for v in j.values(): collect(v, out)
    elif isinstance(j, list):
        for v in j: collect(v, out)

def components(j, out):
    if isinstance(j, dict):
        c = j.get("components")
        if isinstance(c, list): out.extend(c)
        for k, v in j.items():
            if k in ("objects", "children"): components(v, out)
    elif isinstance(j, list):
        for v in j: components(v, out)

files = {"scenes/Gadgets.json"}
collect(json.load(open(os.path.join(assets, "scenes/Gadgets.json"))), files)
cases = []
for f in sorted(files):
    original = json.load(open(os.path.join(assets, f)))
    comps = []
    components(original, comps)
    for which, c in enumerate(comps):
        for key in c:
            if key == "type": continue
            for dropped in (True, False):
                cases.append((f, which, key, dropped))

def run(case, work):
    f, which, key, dropped = case
    damaged = json.load(open(os.path.join(assets, f)))
    comps = []
    components(damaged, comps)
    if dropped: del comps[which][key]
    else: comps[which][key] = {"damaged": True}
    path = os.path.join(work, "assets", f)
    json.dump(damaged, open(path, "w"), indent=1, ensure_ascii=False)
    p = subprocess.run([binary, "--headless", "--scene", "Gadgets", "--frames", "1", "--asset-dir",
                        os.path.join(work, "assets"), "--data-dir", os.path.join(work, "data")],
                       capture_output=True, text=True)
    shutil.copy(os.path.join(assets, f), path)
    return case, p.returncode, p.stderr

def worker(chunk):
    work = tempfile.mkdtemp(prefix="leapfin-sweep-")
    shutil.copytree(assets, os.path.join(work, "assets"), symlinks=True)
    out = [run(c, work) for c in chunk]
    shutil.rmtree(work)
    return out

chunks = [cases[i::4] for i in range(4)]
results = [r for part in ThreadPoolExecutor(4).map(worker, chunks) for r in part]
loaded = sum(1 for _, rc, _ in results if rc == 0)
refused = [(c, e) for c, rc, e in results if rc == 1]
other = [(c, rc, e) for c, rc, e in results if rc not in (0, 1)]
named = sum(1 for c, e in refused if c[0] in e)
print(f"files {len(files)}, cases {len(results)} (left out {sum(1 for c in cases if c[3])}, of no kind {sum(1 for c in cases if not c[3])})")
print(f"still loads {loaded}, refused {len(refused)} (naming the damaged file: {named}), other exits {len(other)}")
for c, e in refused:
    if c[0] not in e: print("NOT NAMED", c, e.strip()[:200])
for c, rc, e in other: print("EXIT", rc, c, e.strip()[:200])
for dropped, name in ((True, "left out"), (False, "of no kind")):
    part = [(c, rc) for c, rc, _ in results if c[3] == dropped]
    print(f"{name}: {sum(1 for _, rc in part if rc == 1)} of {len(part)} refused")
for c, rc, _ in results:
    if not c[3] and rc == 0: print("LOADS WITH A VALUE OF NO KIND:", c[0], "component", c[1], "field", c[2])
sys.exit(1 if other or named != len(refused) else 0)
