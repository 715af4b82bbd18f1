#!/usr/bin/env bash
# Builds the project under a sanitizer and runs its tests, or runs the fuzz
# targets, in a build folder of its own beside the source.
#
#   scripts/sanitize.sh asan [TARGET...]  AddressSanitizer, LeakSanitizer and
#                                         UndefinedBehaviorSanitizer (build-asan)
#   scripts/sanitize.sh tsan [TARGET...]  ThreadSanitizer (build-tsan)
#   scripts/sanitize.sh fuzz [SECONDS [TARGET...]]
#                                         each fuzz target for SECONDS (60 by
#                                         default) from its seeds (build-fuzz)
#
# With targets, only those are built, and only the tests of the test programs
# among them, or those fuzz targets, are run. Without, every test program is
# built and run, BATCH (8 by default) at a time, each batch's programs
# deleted after its run. Any report fails the run. JOBS (4 by default) sets
# the parallel jobs of the build and of CTest; a test running longer than
# TEST_TIMEOUT seconds (1200 by default) fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=${1:-}
shift || true
jobs=${JOBS:-4}
# Seconds a test may take under a sanitizer before it counts as hung.
timeout=${TEST_TIMEOUT:-1200}

# The build runs instrumented tools of its own (the outro picture, the
# transition previews), so the options hold while building as well.
export LSAN_OPTIONS="suppressions=$root/testsupport/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# A longer history keeps the earlier side of a race, which the suppressions
# may name.
export TSAN_OPTIONS="suppressions=$root/testsupport/tsan.supp:ignore_noninstrumented_modules=1:halt_on_error=0:history_size=7"
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy

# Builds the given targets in the build folder and runs the tests of the
# test programs among them.
build_and_test_targets() {
  local build=$1
  shift
  local targets=()
  for target in "$@"; do
    targets+=(--target "$target")
  done
  nice cmake --build "$build" --parallel "$jobs" "${targets[@]}" || return 1
  # Each program's tests carry its name as their label; programs left
  # unbuilt show as <program>_NOT_BUILT.
  local only=(-L "^($(IFS='|'; echo "$*"))\$")
  if [ "$mode" != asan ]; then
    nice ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --no-tests=error --timeout "$timeout" \
      -E '_NOT_BUILT$' "${only[@]}"
    return
  fi
  # Some leaks are suppressed by a name that only a full unwind finds:
  # libvidstab's, allocated through FFmpeg's allocator, and the buffers
  # Qt's scene rendering leaves when a title item throws while painting.
  # That unwind is too slow for the rest, so those tests run apart. Their
  # OpenGL tests draw with softpipe: llvmpipe registers the frames of the
  # code it compiles, and a full unwind then deadlocks in the unwinder
  # when looking them up allocates.
  local apart='[Ss]tabiliz|FailsToPaint' status=0
  nice ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --no-tests=error --timeout "$timeout" \
    -E "_NOT_BUILT\$|$apart" "${only[@]}" || status=1
  ASAN_OPTIONS="fast_unwind_on_malloc=0" GALLIUM_DRIVER=softpipe nice ctest --test-dir "$build" --output-on-failure \
    --parallel "$jobs" --no-tests=ignore --timeout "$timeout" -R "$apart" -E '_NOT_BUILT$' "${only[@]}" || status=1
  return $status
}

build_and_test() {
  local build=$1 flags=$2
  shift 2
  bash scripts/install-deps.sh
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_BUILD_BENCH=OFF -DKORVEL_STRIP_TEST_DEBUG_INFO=OFF -DKORVEL_SPLIT_DWARF=OFF -DKORVEL_JEMALLOC=OFF \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags"
  if [ $# -gt 0 ]; then
    build_and_test_targets "$build" "$@"
    return
  fi
  # Every test program, instrumented, takes more disk than a machine may
  # have (about 70 GB under ASan): they are built, run and deleted BATCH at
  # a time. A batch that fails does not stop the others.
  local programs=()
  mapfile -t programs < <(grep -oE '^build [^ :]*_tests: CXX_EXECUTABLE_LINKER' "$build/build.ninja" | cut -d' ' -f2 |
    tr -d ':')
  local size=${BATCH:-8} failed=()
  for ((i = 0; i < ${#programs[@]}; i += size)); do
    local batch=("${programs[@]:i:size}") names=()
    for program in "${batch[@]}"; do
      names+=("$(basename "$program")")
    done
    echo "== ${names[*]}"
    build_and_test_targets "$build" "${names[@]}" || failed+=("${names[@]}")
    for program in "${batch[@]}"; do
      rm -f "$build/$program"
    done
  done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "Failed in the batches of: ${failed[*]}" >&2
    return 1
  fi
}

case "$mode" in
asan)
  build_and_test build-asan "-fsanitize=address,undefined -fno-omit-frame-pointer" "$@"
  ;;
tsan)
  # GCC 12 crashes on the vectorised pixel kernels unless -fno-ipa-cp.
  build_and_test build-tsan "-fsanitize=thread -fno-ipa-cp" "$@"
  ;;
fuzz)
  seconds=${1:-60}
  shift || true
  bash scripts/install-deps.sh --fuzz
  # Optimised as the other builds, with the debug information its crash
  # reports need for file and line.
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DKORVEL_FUZZ=ON -DKORVEL_BUILD_TESTS=OFF -DKORVEL_BUILD_BENCH=OFF -DKORVEL_JEMALLOC=OFF
  # Each fuzz target with the folder of its seeds in fuzz/.
  fuzzers=(archive_reader_fuzz:corpus bundle_reader_fuzz:bundle-corpus project_load_fuzz:project-corpus
    bus_packet_fuzz:bus-corpus package_deploy_fuzz:package-corpus media_parse_fuzz:media-corpus)
  if [ $# -gt 0 ]; then
    chosen=()
    for fuzzer in "${fuzzers[@]}"; do
      for name in "$@"; do
        [ "${fuzzer%%:*}" = "$name" ] && chosen+=("$fuzzer")
      done
    done
    fuzzers=("${chosen[@]}")
  fi
  targets=()
  for fuzzer in "${fuzzers[@]}"; do
    targets+=(--target "${fuzzer%%:*}")
  done
  nice cmake --build build-fuzz --parallel "$jobs" "${targets[@]}"
  # New inputs go to build-fuzz/corpus/<target>; the seeds stay as they are.
  # A target that fails does not stop the others.
  failed=()
  for fuzzer in "${fuzzers[@]}"; do
    name=${fuzzer%%:*}
    mkdir -p "build-fuzz/corpus/$name" "build-fuzz/artifacts"
    echo "== $name for ${seconds} s"
    # Inputs are given time by how fast they run: a few bytes can make FFmpeg
    # decode a picture of hundreds of megapixels for a second, and would
    # otherwise be mutated as often as the rest.
    nice "build-fuzz/fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 -entropic_scale_per_exec_time=1 \
      -artifact_prefix="build-fuzz/artifacts/$name-" "build-fuzz/corpus/$name" "fuzz/${fuzzer#*:}" || failed+=("$name")
  done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "Failed: ${failed[*]}" >&2
    exit 1
  fi
  ;;
*)
  echo "usage: $0 asan|tsan [TARGET...] | fuzz [SECONDS [TARGET...]]" >&2
  exit 2
  ;;
esac
