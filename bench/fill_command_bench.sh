#!/usr/bin/env bash
# The batch fill through the command, file to file, beside libxlsxwriter
# writing the same cells: every account of a demo ledger grown to N accounts
# (default 10,000) with all 36 data types, through the real dialog.
# Usage: bench/fill_command_bench.sh [N]   (after scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
n="${1:-10000}"
q=build/src/cli/qrvvesmar
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
$q ledger demo "$work/ledger.db" --accounts "$n" >/dev/null
$q sample-report "$work/report.xlsx" >/dev/null
python3 - "$work/actions.json" "$n" <<'PY'
import json, sys
path, n = sys.argv[1], int(sys.argv[2])
actions = [{"select": "lvwAcct", "rows": list(range(n))}, {"click": "cmdAdd"}]
actions += [{"tick": "XWFlag", "row": row} for row in range(2, 38)]
actions.append({"click": "CmdOK"})
json.dump(actions, open(path, "w"))
PY
measure() { /usr/bin/time -f "%e s, peak %M KB" "$@" 2>&1 >/dev/null | tail -1; }
for round in 1 2 3; do
  echo "round $round"
  echo "  qrvvesmar fill:  $(measure $q --ledger "$work/ledger.db" --props UserName=admin fill \
    "$work/report.xlsx" --at A20 -o "$work/out.xlsx" --actions "$work/actions.json")"
  echo "  libxlsxwriter:   $(measure build/bench/xlsx_bench w1-xlsxwriter)"
done
ls -l "$work/out.xlsx" | awk '{print "  fill output: " $5 " bytes"}'
