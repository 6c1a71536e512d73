#!/usr/bin/env bash
# The drawing's speed with the x87's extended real (build/) and with the software one
# (build-soft/), measured in one run: medians of DrawConnection and of one extended add,
# multiply and divide on each, and the ratio of the two drawings.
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
  "$dir/bench/core/core_bench" --benchmark_filter='DrawConnection|ExtendedOperation' \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$out/$side.json"
done
python3 - "$out/x87.json" "$out/soft.json" <<'PY'
import json, sys

def medians(path):
    """Returns {benchmark: (cpu time in ms, ns per operation or None)} of the medians."""
    out = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[b["time_unit"]]
        per_op = b.get("per_operation")
        out[b["run_name"]] = (b["cpu_time"] * scale, per_op * 1e9 if per_op is not None else None)
    return out

x87, soft = medians(sys.argv[1]), medians(sys.argv[2])
print("Medians (CPU time)            x87        software")
draw_x, draw_s = x87["BM_DrawConnection"][0], soft["BM_DrawConnection"][0]
print("DrawConnection            {:8.3f} ms  {:8.3f} ms   ratio {:.1f}".format(draw_x, draw_s, draw_s / draw_x))
for op in ("Add", "Multiply", "Divide"):
    name = "ExtendedOperation/" + op
    print("{:<25} {:8.2f} ns  {:8.2f} ns".format(op + " (one)", x87[name][1], soft[name][1]))
PY
