#!/usr/bin/env bash
# Installs what is needed, builds, checks the formatting and runs every test,
# the ledger tests on SQLite and on a throwaway PostgreSQL server, then runs
# them all again under AddressSanitizer and UndefinedBehaviorSanitizer.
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
# The whole suite once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (the tests that run the qrvvesmar command run the
# sanitized one). Every process writes its report, if any, to a log of its
# own, so that a report from a command whose exit code a test does not look
# at fails the run too. The quarantine of freed memory is cut from 256 to
# 64 MB: it counts in the peak memory the hostile-query tests bound.
scripts/build-sanitized.sh
logs="$PWD/build-asan/sanitizer-logs"
rm -rf "$logs" && mkdir -p "$logs"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:check_initialization_order=1:strict_init_order=1"
ASAN_OPTIONS+=":detect_stack_use_after_return=1:quarantine_size_mb=64:log_path=$logs/asan"
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$logs/ubsan"
export ASAN_OPTIONS UBSAN_OPTIONS
status=0
(cd build-asan && ctest --output-on-failure -j"$(nproc)") || status=1
if [ -n "$(ls -A "$logs")" ]; then cat "$logs"/*; status=1; fi
[ "$status" -eq 0 ] || { echo "the sanitized test run failed" >&2; exit 1; }
unset ASAN_OPTIONS UBSAN_OPTIONS
# A short fuzzing run of the .xlsx reader and writer (clang, libFuzzer).
mkdir -p build-fuzz
scripts/fuzz.sh 30 >build-fuzz/fuzz.log 2>&1 || { tail -n 60 build-fuzz/fuzz.log; exit 1; }
