#!/usr/bin/env bash
# fuzz.sh TARGET [SECONDS] [libFuzzer options...] — fuzzes one reader of outside input by hand.
# TARGET is xlsx, xlsxfill, xls, dbf, paradox, archive, docx, version, digest, xmltable, ini,
# picture, unittree, backup, qykb, qrp, sheetimport, picturefile, restore, quickstore or
# summaryimport (see fuzz/CMakeLists.txt). Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/,
# then runs the target for SECONDS (default 600) from its seed corpus fuzz/corpus/TARGET. New
# inputs go to build-fuzz/corpus/TARGET/, crashes, hangs and oversized allocations to
# build-fuzz/artifacts/TARGET/. An input worth keeping is copied into fuzz/corpus/TARGET/, where
# CTest replays it on every run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
target=${1:?usage: $0 xlsx|xlsxfill|xls|dbf|paradox|archive|docx|version|digest|xmltable|ini|picture|unittree|backup|qykb|qrp|sheetimport|picturefile|restore|quickstore|summaryimport [seconds] [libFuzzer options...]}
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
cmake --build build-fuzz --target "fuzz_$target" -j"${FUZZ_BUILD_JOBS:-4}"
mkdir -p "build-fuzz/corpus/$target" "build-fuzz/artifacts/$target"
# Inputs up to 64 KB from the start (not grown slowly from the seeds' sizes), so the fuzzer can reach
# the blow-ups a few kilobytes hold; every reader keeps
# within its read budget, so an input that allocates more than 256 MB at once or takes more than 30 s
# (a workbook refused at its 2,000,000 cells takes 4-11 s under the sanitizers here) is a finding. The
# readers that run a library in a child process (xls, paradox) give the child a short time limit
# here: a mutation that makes the library loop then costs a quarter of a second, not three.
export QUORIN_CHILD_TIME_LIMIT_MS=${QUORIN_CHILD_TIME_LIMIT_MS:-250}
export QT_QPA_PLATFORM=offscreen LANG=${LANG:-zh_CN.UTF-8}
exec "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -len_control=0 -rss_limit_mb=2048 \
  -malloc_limit_mb=256 -timeout=30 -artifact_prefix="build-fuzz/artifacts/$target/" -print_final_stats=1 "$@" \
  "build-fuzz/corpus/$target" "fuzz/corpus/$target"
