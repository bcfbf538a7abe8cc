#!/usr/bin/env bash
# Configures and builds into build-asan/ with AddressSanitizer (and its leak
# checker) and UndefinedBehaviorSanitizer, for a second run of the whole test
# suite that stops at the first memory error, leak or undefined behaviour.
# clang at -O1 (asserts on, frame pointers kept): it builds in about 70% of
# the processor time gcc needs at -O1; at -O0 it builds faster still, but the
# suite runs too slowly for the tests that bound a query's time. Warnings do
# not stop this build (the normal build, with gcc, treats them as errors). No
# benchmarks or fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DQRV_WERROR=OFF -DQRV_BUILD_BENCH=OFF -DQRV_BUILD_FUZZ=OFF "$@" >/dev/null
cmake --build build-asan -j"$(nproc)"
