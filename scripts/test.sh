#!/usr/bin/env bash
# Installs what is needed, builds, checks the formatting and runs every test,
# the ledger tests on SQLite and on a throwaway PostgreSQL server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
scripts/check-format.sh
# The ledger tests run against PostgreSQL too: a throwaway cluster on loopback.
scripts/pg-test-server.sh start >/dev/null
trap 'scripts/pg-test-server.sh stop' EXIT
QRV_TEST_PG="$(cat "${QRV_PG_DIR:-/tmp/qrv-pg-test}/conninfo")"
# Without a server the PostgreSQL cases would skip; here they must run.
QRV_REQUIRE_PG=1
export QRV_TEST_PG QRV_REQUIRE_PG
(cd build && ctest --output-on-failure -j"$(nproc)")
# A short fuzzing run of the .xlsx reader and writer (clang, libFuzzer).
mkdir -p build-fuzz
scripts/fuzz.sh 30 >build-fuzz/fuzz.log 2>&1 || { tail -n 60 build-fuzz/fuzz.log; exit 1; }
