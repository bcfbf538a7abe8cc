#!/usr/bin/env bash
# The main job on the embedded default: sets up and builds, creates the demo
# ledger and the sample report, runs a structure, a comparison and a trend
# analysis on it, batch-fills customer lines below its table, fills the bank
# accounts as an expandable block and expands it to every level, and
# calculates every result against the ledger. The workbooks land in out/.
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
# The bank accounts below the customer lines, as a block whose items expand.
$q "${login[@]}" fill out/fill.xlsx --sheet 1 --at A15 -o out/bank.xlsx \
  --accounts 1002 --types Y,JF --expandable
echo "Is the code in A16 (1002) an expandable item? $($q check out/bank.xlsx --cell A16)"
$q "${login[@]}" expand out/bank.xlsx --cell A16 --levels all -o out/expand.xlsx
echo
echo "The trend analysis (out/trend.xlsx):"
$q show out/trend.xlsx
echo
echo "The batch fill from A10 (out/fill.xlsx):"
$q show out/fill.xlsx
echo
echo "The bank block from A15 expanded to every level (out/expand.xlsx):"
$q show out/expand.xlsx | awk -F'\t' '{ row = $1; sub(/^[A-Z]+/, "", row) } row + 0 >= 15'
for result in structure comparison trend fill expand; do
  $q "${login[@]}" calc out/$result.xlsx
done
echo
echo "The structure analysis calculated (out/structure-calc.xlsx): opening balance, share of the total"
/usr/bin/python3 - out/structure-calc.xlsx <<'PY'
import sys
import openpyxl
ws = openpyxl.load_workbook(sys.argv[1], data_only=True).worksheets[0]
shares = 0
for row in range(2, 7):
    code, name, amount, share = (ws.cell(row, c).value for c in range(1, 5))
    shares += share
    print(f"{code:10} {name.strip():6} {amount:14,.2f} {share:8.2f} %")
print(f"{'':10} {'shares add up to':6} {shares:8.2f} %")
PY
echo
echo "Results: out/structure.xlsx out/comparison.xlsx out/trend.xlsx out/fill.xlsx" \
  "out/expand.xlsx (out/bank.xlsx before the expansion)" \
  "and each calculated as out/*-calc.xlsx (ledger: out/ledger.db)"
