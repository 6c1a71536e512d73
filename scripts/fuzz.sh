#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# The seed corpus in fuzz/corpus is read, never written: new inputs go to a
# scratch folder, and a crashing input is left as crash-* in the current folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/lib/common.sh"
seconds="${1:-20}"
shift || true
targets=("$@")
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/$fuzz_build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPATCHJOIN_FUZZ=ON -DPATCHJOIN_BACKEND=none -DPATCHJOIN_TOOLS=OFF -DPATCHJOIN_TESTS=OFF -DPATCHJOIN_BENCHMARKS=OFF >/dev/null
cmake --build "$root/$fuzz_build" -j"$(nproc)"
# Every target that fuzz/CMakeLists.txt defines, unless some are named.
[ ${#targets[@]} -gt 0 ] || mapfile -t targets <"$root/$fuzz_build/fuzz/targets.txt"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for t in "${targets[@]}"; do
  mkdir -p "$scratch/$t"
  echo "fuzz_$t: ${seconds} s"
  status=0
  "$root/$fuzz_build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=256 -print_final_stats=1 \
    "$scratch/$t" "$root/fuzz/corpus/$t" >"$scratch/$t.log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|Done|==[0-9]+==ERROR|SUMMARY)' "$scratch/$t.log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$scratch/$t.log"
    echo "fuzz_$t failed"
    exit 1
  fi
done
