#!/usr/bin/env bash
# fuzz.sh TARGET [SECONDS] [libFuzzer options...] — fuzzes one reader of outside input by hand.
# TARGET is one of the fuzz targets of fuzz/CMakeLists.txt (QUORIN_FUZZ_TARGETS: xlsx, dbf,
# platformanswer, networkdownload, verification, financetask, inventorypackage, ...). Builds it
# with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/ (configured
# there on first use),
# then runs the target for SECONDS (default 600) from its seed corpus fuzz/corpus/TARGET. New
# inputs go to build-fuzz/corpus/TARGET/, crashes, hangs and oversized allocations to
# build-fuzz/artifacts/TARGET/. An input worth keeping is copied into fuzz/corpus/TARGET/, where
# CTest replays it on every run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
target=${1:?usage: $0 TARGET [seconds] [libFuzzer options...] (the targets: QUORIN_FUZZ_TARGETS in fuzz/CMakeLists.txt)}
seconds=${2:-600}
shift $(( $# >= 2 ? 2 : 1 ))
# libFuzzer is not among the packages of .ci/packages (the ordinary build has no use for it)
for p in clang libclang-rt-14-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    echo "fuzzing needs the Debian packages clang and libclang-rt-14-dev: apt-get install clang libclang-rt-14-dev" >&2
    exit 1
  fi
done
if [[ ! -f build-fuzz/build.ninja ]]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQUORIN_FUZZ=ON -DCMAKE_BUILD_TYPE=CI >/dev/null
fi
cmake --build build-fuzz --target "fuzz_$target" -j"${FUZZ_BUILD_JOBS:-3}"
mkdir -p "build-fuzz/corpus/$target" "build-fuzz/artifacts/$target"
# Inputs up to 64 KB from the start (not grown slowly from the seeds' sizes), so the fuzzer can reach
# the blow-ups a few kilobytes hold. The limits are the system's own bound: every reader reads or
# refuses any input within 100 MB and 2 s (tests/support/Bounded.h), so an input that takes more is a
# finding. The targets run instrumented by the sanitizers, which take some four times the time and
# memory of the same work (kSanitizedSlowdown), and Bounded.h scales its bound so: the limits here are
# scaled alike. The memory is what the program holds once started (measured on an empty input, with
# the sanitizers keeping little of what is freed) plus the bound, and no single allocation passes it.
# The readers that run a library in a child process (xls, paradox) give the child a short time limit
# here: a mutation that makes the library loop then costs a quarter of a second, not three.
export QUORIN_CHILD_TIME_LIMIT_MS=${QUORIN_CHILD_TIME_LIMIT_MS:-250}
export QT_QPA_PLATFORM=offscreen LANG=${LANG:-zh_CN.UTF-8}
# The targets write each input, and the databases they fill from it, to scratch files: kept in memory
# (tmpfs) where the machine has it, so that the time limit measures the reader, not a disk flushing
# a scratch database on a busy machine.
if [[ -z ${TMPDIR:-} && -d /dev/shm && -w /dev/shm ]]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:max_redzone=128:malloc_context_size=10}
sanitized=4
bound_mb=$((100 * sanitized))
bound_s=$((2 * sanitized))
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT
started_mb=$("build-fuzz/fuzz/fuzz_$target" -runs=1 "$empty" 2>&1 | grep -o 'rss: [0-9]*Mb' | tail -1 | tr -dc 0-9 || true)
started_mb=${started_mb:-0}
echo "fuzz_$target: ${started_mb} MB once started; limits $((started_mb + bound_mb)) MB, one allocation ${bound_mb} MB, ${bound_s} s an input" >&2
"build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -len_control=0 \
  -rss_limit_mb=$((started_mb + bound_mb)) -malloc_limit_mb="$bound_mb" -timeout="$bound_s" \
  -artifact_prefix="build-fuzz/artifacts/$target/" -print_final_stats=1 "$@" \
  "build-fuzz/corpus/$target" "fuzz/corpus/$target"
