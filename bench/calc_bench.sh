#!/usr/bin/env bash
# qrvvesmar calc file to file on a W1-like sheet: ROWS accounts of a demo
# ledger grown to LEDGER accounts (about 48 voucher lines per account), each
# with the 36 data types of the account functions, one report formula a cell.
# Prints the ledger's size, then the time and peak memory of calc.
# Usage: bench/calc_bench.sh [LEDGER [ROWS...]]   (defaults 20000 and 10000)
#        QRV=build-dir/src/cli/qrvvesmar to choose the binary.
set -euo pipefail
cd "$(dirname "$0")/.."
ledger_accounts="${1:-20000}"
shift || true
rows=("${@:-10000}")
q="${QRV:-build/src/cli/qrvvesmar}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
start=$(date +%s.%N)
$q ledger demo "$work/ledger.db" --accounts "$ledger_accounts" >/dev/null
echo "ledger: $ledger_accounts accounts, $(sqlite3 "$work/ledger.db" \
  'SELECT COUNT(*) FROM voucher_lines') voucher lines, built in" \
  "$(echo "$(date +%s.%N) - $start" | bc) s"
for n in "${rows[@]}"; do
  /usr/bin/python3 - "$work/ledger.db" "$work/w1.xlsx" "$n" <<'PY'
import sqlite3, sys
import openpyxl
db, out, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
types = ("C JC DC AC Y JY DY AY JF DF JL DL SY SL BG BD TC TJC TDC TAC TY TJY TDY TAY "
         "TJF TDF TJL TDL TSY TSL QC QY QJF QDF QJL QDL").split()
codes = [r[0] for r in sqlite3.connect(db).execute(
    "SELECT code FROM accounts WHERE is_detail = 1 ORDER BY id DESC LIMIT ?", (n,))]
book = openpyxl.Workbook(write_only=True)
ws = book.create_sheet("W1")
ws.append(["code"] + types)
for code in codes:
    ws.append([code] + [f'=ACCT("{code}","{t}","",0,1,0,"")' for t in types])
book.save(out)
PY
  echo "$n rows x 36 = $((n * 36)) formulas: $(/usr/bin/time -f "%e s, peak %M KB" \
    $q --ledger "$work/ledger.db" calc "$work/w1.xlsx" -o "$work/out.xlsx" 2>&1 >/dev/null | tail -1)"
done
