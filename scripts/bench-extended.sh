#!/usr/bin/env bash
# The drawing's speed with the x87's extended real (build/) and with the software one
# (build-soft/), measured in one run: medians of DrawConnection, of the drawing of a 10 x 10 net
# (49 patches) and its time per patch, and of one extended add, multiply and divide on each, and
# the ratios of the drawings.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
x87="$native_build"
soft="$soft_build"
repetitions="${1:-10}"
scripts/install-deps.sh
configure_native "$x87"
configure_native "$soft" -DPATCHJOIN_SOFT_EXTENDED=ON
cmake --build "$x87" --target core_bench -j"$(nproc)"
cmake --build "$soft" --target core_bench -j"$(nproc)"

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for side in x87 soft; do
  dir="$x87"
  [ "$side" = soft ] && dir="$soft"
  "$dir/bench/core/core_bench" --benchmark_filter='DrawConnection|DrawNet10x10|ExtendedOperation' \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$out/$side.json"
done
python3 - "$out/x87.json" "$out/soft.json" <<'PY'
import json, sys

def medians(path):
    """Returns {benchmark: (cpu time in ms, ns per operation or None, ms per patch or None)} of the medians."""
    out = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[b["time_unit"]]
        per_op = b.get("per_operation")
        per_patch = b.get("per_patch")
        out[b["run_name"]] = (b["cpu_time"] * scale, per_op * 1e9 if per_op is not None else None,
                              per_patch * 1e3 if per_patch is not None else None)
    return out

x87, soft = medians(sys.argv[1]), medians(sys.argv[2])
print("Medians (CPU time)            x87        software")
draw_x, draw_s = x87["BM_DrawConnection"][0], soft["BM_DrawConnection"][0]
print("DrawConnection            {:8.3f} ms  {:8.3f} ms   ratio {:.1f}".format(draw_x, draw_s, draw_s / draw_x))
net_x, net_s = x87["BM_DrawNet10x10"], soft["BM_DrawNet10x10"]
print("DrawNet10x10 (49 patches) {:8.3f} ms  {:8.3f} ms   ratio {:.1f}".format(net_x[0], net_s[0], net_s[0] / net_x[0]))
print("  per patch               {:8.4f} ms  {:8.4f} ms".format(net_x[2], net_s[2]))
for op in ("Add", "Multiply", "Divide"):
    name = "ExtendedOperation/" + op
    print("{:<25} {:8.2f} ns  {:8.2f} ns".format(op + " (one)", x87[name][1], soft[name][1]))
PY
