#!/usr/bin/env bash
# Builds the fuzzers with clang into build-fuzz and runs each briefly:
# xlsx_fuzz (the .xlsx reader and writer) from seeds made by
# fuzz/make_seeds.py, and actions_fuzz (action files and cell names) from
# fuzz/action_seeds. Usage: scripts/fuzz.sh [SECONDS], the time of each.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address" \
  -DQRV_BUILD_FUZZ=ON -DQRV_BUILD_TESTS=OFF -DQRV_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target xlsx_fuzz actions_fuzz
rm -rf build-fuzz/seeds && /usr/bin/python3 fuzz/make_seeds.py build-fuzz/seeds
mkdir -p build-fuzz/corpus build-fuzz/actions_corpus
build-fuzz/fuzz/xlsx_fuzz -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix=build-fuzz/ build-fuzz/corpus build-fuzz/seeds
build-fuzz/fuzz/actions_fuzz -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=4096 \
  -dict=fuzz/actions.dict -print_final_stats=1 -artifact_prefix=build-fuzz/actions- \
  build-fuzz/actions_corpus fuzz/action_seeds
