#!/usr/bin/env bash
# Draws the workbench and the tools' dialogs under Xvfb, in Simplified Chinese
# and in English, into docs/screenshots/: the main window on the sample
# report, the analysis dialog in each method and the batch-fill dialog on
# both pages. Not part of the tests; needs scripts/setup.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/src/cli/qrvvesmar ledger demo "$work/ledger.db" >/dev/null
build/src/cli/qrvvesmar sample-report "$work/sample.xlsx"
mkdir -p docs/screenshots
for language in chs en; do
  suffix=$([ "$language" = chs ] && echo zh || echo en)
  xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
    build/src/gui/qrvvesmar-desk-shots "$work/sample.xlsx" docs/screenshots "$suffix" \
    --ledger "$work/ledger.db" --props "UserName=admin;Language=$language"
done
ls docs/screenshots
