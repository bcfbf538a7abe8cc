#!/usr/bin/env bash
# Sets up, builds and runs the main job on the embedded default.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
mkdir -p out
build/src/cli/qrvvesmar sample-report out/sample.xlsx
build/src/cli/qrvvesmar show out/sample.xlsx
