#!/usr/bin/env bash
# sanitize.sh [ctest options...] — runs the whole test suite on SQLite under AddressSanitizer and
# UndefinedBehaviorSanitizer. Builds every library and test program with clang and both sanitizers
# in build-asan/ (a folder of its own: the instrumented objects share nothing with build/), then runs
# CTest there without the PostgreSQL twins. Any memory fault, undefined behaviour or leak fails its
# test; leaks inside the system's libraries (Qt's plugins, fontconfig, ...) are listed in
# scripts/sanitize-leaks.supp, the one place such exceptions are kept. Extra arguments go to ctest
# (e.g. -R test_office). SANITIZE_BUILD_JOBS and SANITIZE_TEST_JOBS set the parallelism (3 and 2).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if ! command -v clang++ >/dev/null; then
  echo "the sanitizer build needs clang: apt-get install clang" >&2
  exit 1
fi
if [[ ! -f build-asan/build.ninja ]]; then
  CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=CI -DQUORIN_SANITIZE=ON >/dev/null
fi
cmake --build build-asan -j"${SANITIZE_BUILD_JOBS:-3}"
root=$PWD
# detect_leaks: every test program ends with its leaks checked. The child processes some readers
# start inherit the same options.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize-leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen LANG=zh_CN.UTF-8
unset TEST_PG_CONNINFO
rc=0
ctest --test-dir build-asan -LE '^pg$' -j"${SANITIZE_TEST_JOBS:-2}" --output-on-failure --timeout 3000 "$@" || rc=$?
# the tests that need a PostgreSQL server beside SQLite, as each test program counts them
awk '/tests skipped for want of a PostgreSQL server/ { n += $1 }
     END { if (n) printf "%d tests skipped for want of a PostgreSQL server (they run in the PostgreSQL runs)\n", n }' \
  build-asan/Testing/Temporary/LastTest.log
exit $rc
