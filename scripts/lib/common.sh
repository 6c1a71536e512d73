# Sourced by the scripts in scripts/: what they share. Needs bash.

# Compiler caches are shared between checkouts in different folders: paths are
# hashed relative to the build folder, not as absolute paths.
export CCACHE_BASEDIR=/
export CCACHE_NOHASHDIR=1

# The build folders, named here only; the environment may choose others for the first five.
native_build="${PATCHJOIN_BUILD_DIR:-build}"
soft_build="${PATCHJOIN_SOFT_BUILD_DIR:-build-soft}"
windows_build="${PATCHJOIN_WINDOWS_BUILD_DIR:-build-windows}"
web_build="${PATCHJOIN_WEB_BUILD_DIR:-build-web}"
arm64_build="${PATCHJOIN_ARM64_BUILD_DIR:-build-arm64}"
asan_build=build-asan
fuzz_build=build-fuzz
options_build=build-opt # scripts/test-options.sh adds -GTBX, one folder per combination

# Runs the command as root: through sudo when not root already.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs those of the given Debian packages that are missing.
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures the native build in folder $1 with the options of the everyday build; further
# arguments (-D...) are passed on to cmake and win over those.
configure_native() {
  local dir="$1"
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPATCHJOIN_BACKEND=qt -DPATCHJOIN_TOOLS=ON -DPATCHJOIN_TESTS=ON -DPATCHJOIN_BENCHMARKS=ON "$@" >/dev/null
}

# Runs the GoogleTest program given last whole, through the command prefix before it (wine64,
# node ...): prints a line for it, and its output when it fails; its status is the program's.
run_test_program() {
  local program="${!#}" log status=0
  log="$(mktemp)"
  "$@" --gtest_brief=1 >"$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    echo "ok    $(basename "$program"): $(grep -o '[0-9]* tests\? from' "$log" | head -1 | cut -d' ' -f1) tests"
  else
    cat "$log"
    echo "FAIL  $(basename "$program")"
  fi
  rm -f "$log"
  return "$status"
}

# Runs each check given, a command line in one word that bash evaluates (so it may set
# variables for the command and quote words), sending what the checks print to standard error;
# prints the counts of checks passed and failed: "PASSED FAILED".
count_checks() {
  local check passed=0 failed=0
  for check in "$@"; do
    if (eval "$check") >&2; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
  done
  echo "$passed $failed"
}

# Builds just the given targets of the native build in folder $1, configured as configure_native does:
# what a comparison with another build needs of it.
build_native_targets() {
  local dir="$1"
  shift
  "$(dirname "${BASH_SOURCE[0]}")/../install-deps.sh"
  configure_native "$dir"
  cmake --build "$dir" --target "$@" -j"$(nproc)"
}

# Empties the folder $1/$2 in which a zip's files are gathered (and the old $1/$2.zip); prints its path.
new_stage() {
  rm -rf "${1:?}/$2" "$1/$2.zip"
  mkdir -p "$1/$2"
  echo "$1/$2"
}

# Packs the folder $1/$2 into $1/$2.zip; prints the zip's path.
zip_stage() {
  (cd "$1" && cmake -E tar cf "$2.zip" --format=zip "$2")
  echo "$1/$2.zip"
}
