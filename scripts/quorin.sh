#!/usr/bin/env bash
# quorin.sh install|build|run|test — set-up on a Debian 12 machine, as root for the install.
#   run:  installs the missing packages, builds the programs optimised (build-release), starts Quorin
#         on the embedded SQLite database
#   test: installs the missing packages, builds, runs all tests (SQLite, then PostgreSQL)
#   build: installs the missing packages, builds everything, tests included, as the tests do (build)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
export DEBIAN_FRONTEND=noninteractive
t0=$(date +%s)
step() { echo "== [$(( $(date +%s) - t0 ))s] $*"; }

install_packages() {
  local missing=() p
  for p in $(grep -v '^#' .ci/packages); do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
  done
  if ((${#missing[@]} == 0)); then step "all packages present"; return; fi
  step "installing ${#missing[@]} packages: ${missing[*]}"
  local made_policy=0 sudo=""
  [[ $(id -u) -ne 0 ]] && sudo=sudo
  if [[ ! -e /usr/sbin/policy-rc.d ]]; then   # keep package scripts from starting the stock PostgreSQL cluster
    printf '#!/bin/sh\nexit 101\n' | $sudo tee /usr/sbin/policy-rc.d >/dev/null; $sudo chmod +x /usr/sbin/policy-rc.d; made_policy=1
  fi
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null 2>&1 \
    || $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  if ((made_policy)); then $sudo rm -f /usr/sbin/policy-rc.d; fi
}

# Runs a command and prints its wall and CPU time (user + system, its children included) as a step line.
timed() {
  local what=$1 t wall user sys rc=0; shift
  t=$(mktemp)
  TIMEFORMAT='%R %U %S'
  { time "$@" 2>&1; } 2>"$t" || rc=$?
  read -r wall user sys <"$t"; rm -f "$t"
  step "$what: wall ${wall}s, CPU $(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.1f min (user %.0fs + system %.0fs)", (u + s) / 60, u, s }')"
  return $rc
}

build() {
  step "configure"
  # The CI build type: unoptimised, no debug information (see CMakeLists.txt). A new build folder
  # compiles with clang where it is installed: with its precompiled headers the build takes half of
  # GCC's processor time (see cmake/QuorinTargets.cmake); a folder already configured keeps its compiler.
  if [[ ! -f build/CMakeCache.txt ]] && command -v clang++ >/dev/null && command -v clang >/dev/null; then
    CC=clang CXX=clang++ cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=CI >/dev/null
  else
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=CI >/dev/null
  fi
  step "build (-j$(nproc))"
  timed "build" cmake --build build -j"$(nproc)"
}

# The programs as a clerk runs them: optimised, in a build folder of their own, the tests not built.
build_programs() {
  step "configure (optimised)"
  if [[ ! -f build-release/CMakeCache.txt ]] && command -v clang++ >/dev/null && command -v clang >/dev/null; then
    CC=clang CXX=clang++ cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  else
    cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  step "build the programs (-j$(nproc))"
  timed "build" cmake --build build-release -j"$(nproc)" --target Quorin Dalvent Ferrin
}

PGPID="" PGTMP="" XDG_TMP=""
# CPU time of the PostgreSQL server and its finished backends, in seconds.
pg_cpu() {
  [[ -n "$PGPID" && -r /proc/$PGPID/stat ]] || { echo 0; return; }
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%.0f", ($12 + $13 + $14 + $15) / hz }' "/proc/$PGPID/stat"
}

cleanup() {
  local rc=$?
  if [[ -n "$PGPID" ]] && kill -0 "$PGPID" 2>/dev/null; then
    step "PostgreSQL server CPU: $(pg_cpu)s"
    kill -INT "$PGPID"
    for _ in $(seq 100); do kill -0 "$PGPID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$PGPID" 2>/dev/null && kill -KILL "$PGPID"
  fi
  [[ -n "$PGTMP" ]] && rm -rf "$PGTMP"
  [[ -n "$XDG_TMP" ]] && rm -rf "$XDG_TMP"
  exit $rc
}

start_postgres() {
  local pgbin port
  pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
  PGTMP=$(mktemp -d /tmp/quorin-pg.XXXXXX)
  port=55432
  while (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null; do port=$((port + 1)); done
  chown postgres:postgres "$PGTMP"; chmod 700 "$PGTMP"
  step "starting PostgreSQL on 127.0.0.1:$port"
  runuser -u postgres -- "$pgbin/initdb" -D "$PGTMP/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 --no-sync >/dev/null
  runuser -u postgres -- "$pgbin/pg_ctl" -D "$PGTMP/data" -l "$PGTMP/server.log" -w -t 60 \
    -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$PGTMP -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
    start >/dev/null
  PGPID=$(head -1 "$PGTMP/data/postmaster.pid")
  "$pgbin/createdb" -h 127.0.0.1 -p "$port" -U postgres -E UTF8 -T template0 citest
  export TEST_PG_CONNINFO="host=127.0.0.1 port=$port dbname=citest user=postgres"
}

# The tests the last ctest run in build folder $1 skipped for want of a PostgreSQL server, as each
# test program counts them at its end: said once for the whole run.
postgres_skips() {
  local log=$1/Testing/Temporary/LastTest.log
  [[ -f $log ]] || return 0
  awk '/tests skipped for want of a PostgreSQL server/ { n += $1 }
       END { if (n) printf "%d tests skipped for want of a PostgreSQL server (set TEST_PG_CONNINFO to run them)\n", n }' "$log"
}

case "${1:-}" in
  install) install_packages ;;
  build) install_packages; build ;;
  run)
    install_packages; build_programs
    step "starting Quorin"
    exec env LANG=zh_CN.UTF-8 QUORIN_DEMO=1 build-release/src/app/Quorin ;;
  test)
    install_packages
    step "check: forms hold no SQL"
    bash scripts/check-forms.sh
    step "check: card states are tested only by the kinds' description and the holding rule"
    bash scripts/check-card-states.sh
    build
    trap cleanup EXIT
    export QT_QPA_PLATFORM=offscreen LANG=zh_CN.UTF-8
    XDG_TMP=$(mktemp -d /tmp/quorin-xdg.XXXXXX); chmod 700 "$XDG_TMP"; export XDG_RUNTIME_DIR=$XDG_TMP
    if [[ $(id -u) -eq 0 ]] && id postgres >/dev/null 2>&1; then start_postgres; else step "no PostgreSQL: its runs are skipped"; fi
    step "ctest"
    # two PostgreSQL test programs at a time (see quorin_test_program)
    printf '{"version":{"major":1,"minor":0},"local":[{"pg":[{"id":"server","slots":2}]}]}\n' > build/pg-slots.json
    rc=0
    timed "tests" ctest --test-dir build --output-on-failure --timeout 600 -j"$(nproc)" --resource-spec-file "$PWD/build/pg-slots.json" || rc=$?
    postgres_skips build
    step "done"
    exit $rc ;;
  *) echo "usage: $0 install|build|run|test" >&2; exit 2 ;;
esac
