#!/usr/bin/env bash
# Set up, build and run every test. With --ci also builds and runs the tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, the soak test and the fuzz targets, the
# browser version (--web runs that part alone): its engine and game tests under node, and the
# Debian package; its main build is then the Release build as players and packagers make it.
set -euo pipefail
cd "$(dirname "$0")"

ci=0
web_only=0
for arg in "$@"; do
  case "$arg" in
    --ci) ci=1 ;;
    --web) web_only=1 ;;
    *) echo "usage: ./test.sh [--ci] [--web]" >&2; exit 2 ;;
  esac
done

# Each stage says how long it took, so that a slow run's log shows where the time went.
stage_name=""
stage_began=0
stage() {
  if [ -n "$stage_name" ]; then
    echo "stage $stage_name: $((SECONDS - stage_began)) s"
  fi
  stage_name=${1:-}
  stage_began=$SECONDS
}
# A failing stage still says how long it ran.
trap stage EXIT

# The browser version, built with emscripten from Debian; its libraries are kept outside the
# repository between runs (scripts/setup-web). Its tests run under node, then the page is
# played in headless Chromium and its picture compared with the window's.
test_web() {
  stage web-setup
  scripts/setup-web
  stage web-build
  scripts/build-web
  stage web-test
  ctest --test-dir build-web --output-on-failure --timeout 900
  stage web-page
  cmake --build build -j"$(nproc)" --target amourette
  # The two browser tests mostly wait; they run side by side.
  node web/tests/smoke.mjs --site build-web/site --resources build/resources \
    --game build/app/amourette --out build-web/smoke >build-web/smoke.log 2>&1 &
  local smoke=$!
  local page_ok=0 smoke_ok=0
  node web/tests/page.mjs --site build-web/site --resources build/resources \
    --game build/app/amourette || page_ok=1
  wait "$smoke" || smoke_ok=1
  cat build-web/smoke.log
  [ "$page_ok" = 0 ] && [ "$smoke_ok" = 0 ]
}

stage setup
scripts/setup
jobs=$(nproc)
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/amourette-ccache}"
if [ "$web_only" = 1 ]; then
  test_web
  stage
  echo "all tests passed"
  exit 0
fi

# Our own builds treat warnings as errors; a plain CMake build does not.
configure() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DAMOURETTE_WERROR=ON "$@" >/dev/null
}

# Folders include each other one way only.
stage folders
tools/folder_cycles.sh

stage build
if [ "$ci" = 1 ]; then
  # CI builds and tests the Release build that players and packagers make, at -O3 and with the
  # hardening flags of a Debian package: where compilers find the most to warn about, so one
  # build proves both that it builds clean and that the tests pass. (A --ci run on a developer's
  # machine turns build/ into that; the next plain run turns it back, mostly from ccache.)
  configure build -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security"
else
  configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=
fi
cmake --build build -j"$jobs"
stage test
ctest --test-dir build -j"$jobs" --output-on-failure --timeout 600 -LE soak

if [ "$ci" = 1 ]; then
  # The tree stays formatted as .clang-format says.
  stage format
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

  test_web

  # Benchmarks must at least run; their figures are read by hand.
  stage bench
  for b in build/bench/*_bench; do
    [ -x "$b" ] && "$b" --benchmark_min_time=0.01 >/dev/null
  done

  # The Debian package, built as Debian builds its packages, unpacked into a temporary root
  # and run there.
  stage package
  scripts/package build-deb >/dev/null
  tests/package/installed_package.sh build-deb/package/amourette_*.deb

  # The desktop backend too: its tests open windows under Xvfb (tests/sdl/with_display.sh).
  # It reads the resources cooked above rather than cooking them again.
  stage asan-build
  configure build-asan -DCMAKE_BUILD_TYPE=Debug -DAMOURETTE_SANITIZE=ON \
    -DAMOURETTE_DESKTOP=ON -DAMOURETTE_BENCH=OFF -DAMOURETTE_COOKED_IN="$PWD/build"
  cmake --build build-asan -j"$jobs"
  stage asan-test
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp ctest --test-dir build-asan -j"$jobs" --output-on-failure --timeout 1200

  # A fuzzer must stop at the first undefined-behaviour report; the sanitizer goes on by default.
  # The fuzz build also compiles every library of ours (desktop backend, checker, map, ...),
  # so that clang sees nearly all the code as well.
  stage fuzz-build
  CC=clang CXX=clang++ configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DAMOURETTE_FUZZ=ON -DAMOURETTE_DESKTOP=ON -DAMOURETTE_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=all" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
  fuzzers=$(find fuzz -maxdepth 1 -name '*_fuzz.cpp' -exec basename {} .cpp \;)
  if [ -n "$fuzzers" ]; then
    libraries=$(ninja -C build-fuzz -t targets all | sed -n 's/\.a: .*/.a/p')
    cmake --build build-fuzz -j"$jobs" -- $fuzzers ub_stops $libraries
    if build-fuzz/fuzz/ub_stops fuzz/checks/ub_stops.cpp >build-fuzz/ub_stops.log 2>&1; then
      echo "the fuzz build goes on after an undefined-behaviour report" >&2
      exit 1
    fi
    # The scene and restore targets build on the cooked resources of the build above.
    export AMOURETTE_RESOURCES_DIR="$PWD/build/resources"
    # Inputs that once failed are run again before fuzzing starts.
    stage fuzz-regressions
    for f in $fuzzers; do
      if [ -d "fuzz/regressions/$f" ]; then
        build-fuzz/fuzz/$f fuzz/regressions/$f/* >build-fuzz/$f-regressions.log 2>&1 ||
          { tail -30 "build-fuzz/$f-regressions.log"; exit 1; }
      fi
    done
    # Each target fuzzes for its own bounded time; they run side by side. Its seeds are its own
    # folder and the bundled files that fuzz/seeds/<target>.from names (globs, one a line).
    stage fuzz-run
    pids=()
    for f in $fuzzers; do
      corpus=build-fuzz/corpus-$f
      mkdir -p "$corpus"
      seeds=""
      [ -d "fuzz/seeds/$f" ] && seeds="fuzz/seeds/$f"
      if [ -f "fuzz/seeds/$f.from" ]; then
        bundled=build-fuzz/seeds-$f
        rm -rf "$bundled" && mkdir -p "$bundled"
        n=0
        while read -r pattern; do
          case "$pattern" in '' | '#'*) continue ;; esac
          for file in $pattern; do
            [ -f "$file" ] && cp "$file" "$bundled/$((n += 1))-$(basename "$file")"
          done
        done <"fuzz/seeds/$f.from"
        seeds="$seeds $bundled"
      fi
      echo "fuzzing $f for ${FUZZ_SECONDS:-60} s"
      build-fuzz/fuzz/$f -max_total_time="${FUZZ_SECONDS:-60}" -print_final_stats=1 \
        -artifact_prefix=build-fuzz/$f- "$corpus" $seeds >build-fuzz/$f.log 2>&1 &
      pids+=($!)
    done
    failed=0
    i=0
    for f in $fuzzers; do
      if ! wait "${pids[$i]}"; then
        tail -50 "build-fuzz/$f.log"
        failed=1
      fi
      runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/$f.log")
      echo "fuzzed $f: ${runs:-?} inputs"
      i=$((i + 1))
    done
    [ "$failed" = 0 ] || exit 1
  fi
fi
stage
echo "all tests passed"
