#!/usr/bin/env bash
# The main job on the embedded default: sets up and builds, creates the demo
# ledger and the sample report, runs a structure, a comparison and a trend
# analysis on it, and batch-fills customer lines below its table. The
# workbooks land in out/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
q=build/src/cli/qrvvesmar
rm -rf out && mkdir -p out
$q ledger demo out/ledger.db
$q sample-report out/sample.xlsx
echo "The sample report (out/sample.xlsx):"
$q show out/sample.xlsx
login=(--ledger out/ledger.db --props "UserName=admin")
$q "${login[@]}" analyze out/sample.xlsx --sheet 1 -o out/structure.xlsx \
  --method structure --year 2001 --period 3 --end-period 3 --total C7 --columns C-F
$q "${login[@]}" analyze out/sample.xlsx --sheet 1 -o out/comparison.xlsx \
  --method comparison --year 2001 --period 3 --compare year-start --fixed A-B --columns F
$q "${login[@]}" analyze out/sample.xlsx --sheet 1 -o out/trend.xlsx \
  --method trend --year 2001 --period 1 --to-year 2001 --to-period 3 --trend chain --fixed A-B --columns F
$q "${login[@]}" fill out/sample.xlsx --sheet 1 --at A10 -o out/fill.xlsx \
  --accounts 1122 --item-class 客户 --items 01,02 --types Y,JF
echo
echo "The trend analysis (out/trend.xlsx):"
$q show out/trend.xlsx
echo
echo "The batch fill from A10 (out/fill.xlsx):"
$q show out/fill.xlsx
echo
echo "Results: out/structure.xlsx out/comparison.xlsx out/trend.xlsx out/fill.xlsx" \
  "(ledger: out/ledger.db)"
