#!/bin/bash
# The crowd workload in this engine and in the peer engine, interleaved run by run so that both see the
# same machine load, at N = 50, 200, 1000, 2000 and 4000 with and without trigger areas.
#   bench/side_by_side.sh PEER_BENCH_DIR [BUILD_DIR] [ROUNDS] [SIZES]
# SIZES is a list of N in quotes (default "50 200 1000 2000 4000").
# PEER_BENCH_DIR is the peer's project folder (the one with main.gd); it needs godot3-server on PATH.
# Prints one line a run (ours then the peer's RESULT line) and, at the end, medians per case.
set -eu
peer=${1:?usage: side_by_side.sh PEER_BENCH_DIR [BUILD_DIR] [ROUNDS]}
build=${2:-build/release}
rounds=${3:-3}
sizes=${4:-50 200 1000 2000 4000}
ours="$build/bench/bench_crowd"
[ -x "$ours" ] || { echo "no $ours: cmake --preset release && cmake --build --preset release --target bench_crowd" >&2; exit 2; }
command -v godot3-server >/dev/null || { echo "needs godot3-server (apt-get install -y godot3-server)" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/side-by-side.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$peer" "$work/peer"  # the peer writes its import cache into its project folder
log="$work/runs.txt"
for round in $(seq "$rounds"); do
  for n in $sizes; do
    for areas in 1 0; do
      flag=; [ "$areas" = 0 ] && flag=--no-areas
      echo "ours round=$round $("$ours" "$n" $flag)" | tee -a "$log"
      line=$(BENCH_N=$n BENCH_AREAS=$areas godot3-server --path "$work/peer" --fixed-fps 60 2>/dev/null | grep RESULT)
      echo "peer round=$round areas=$areas $line" | tee -a "$log"
    done
  done
done
python3 - "$log" "$sizes" <<'PY'
import math, re, statistics, sys
runs = {}
for line in open(sys.argv[1]):
    who = line.split()[0]
    kv = dict(re.findall(r'(\w+)=(\S+)', line))
    runs.setdefault((int(kv['n']), int(kv['areas']), who), []).append(kv)
print("\n| N | trigger areas | ours median / p90 (us) | peer median / p95 (us) | peer / ours (median) |"
      " ours enters, exits, hits | peer enters, exits, hits |")
print("|---|---|---|---|---|---|---|")
sizes = [int(n) for n in sys.argv[2].split()]
for n in sizes:
    for areas in (1, 0):
        o, p = runs.get((n, areas, 'ours'), []), runs.get((n, areas, 'peer'), [])
        if not o or not p:
            continue
        med = lambda rs, k: statistics.median(float(r[k]) for r in rs)
        om, pm = med(o, 'median_us'), med(p, 'median_us')
        counts = lambda r: f"{r['trig_enter']}, {r['trig_exit']}, {r['hits']}"
        print(f"| {n} | {'on' if areas else 'off'} | {om:.0f} / {med(o, 'p90_us'):.0f} | "
              f"{pm:.0f} / {med(p, 'p95_us'):.0f} | {pm / om:.1f} | {counts(o[0])} | {counts(p[0])} |")
# How the cost grows between successive sizes: the exponent k of cost ~ N^k (N log N from 200 to 1000 is
# a factor of 6.5, an exponent of 1.16).
print("\n| from N | to N | trigger areas | ours: factor, exponent | peer: factor, exponent |")
print("|---|---|---|---|---|")
for a, b in zip(sizes, sizes[1:]):
    for areas in (1, 0):
        row = []
        for who in ("ours", "peer"):
            x, y = runs.get((a, areas, who), []), runs.get((b, areas, who), [])
            if not x or not y:
                row.append("-")
                continue
            f = statistics.median(float(r['median_us']) for r in y) / statistics.median(float(r['median_us']) for r in x)
            row.append(f"x{f:.1f}, {math.log(f) / math.log(b / a):.2f}")
        print(f"| {a} | {b} | {'on' if areas else 'off'} | {row[0]} | {row[1]} |")
PY
