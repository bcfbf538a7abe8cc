"""Prints the cached values openpyxl reads (data_only=True) from a sheet:
one line per cell that holds one, "A1<TAB>value"; with --formulas, the cells
whose stored content is still a formula.

Usage: cached_values.py BOOK.xlsx SHEET [--formulas]
"""
import sys

import openpyxl


def main(path, sheet, formulas):
    book = openpyxl.load_workbook(path, data_only=not formulas)
    ws = book.worksheets[int(sheet) - 1]
    for row in ws.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            if formulas and not (isinstance(cell.value, str) and cell.value.startswith("=")):
                continue
            print(cell.coordinate, repr(cell.value), sep="\t")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], "--formulas" in sys.argv[3:])
