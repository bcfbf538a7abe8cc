"""Prints the first sheet's row count and the named cells as openpyxl reads them.

Usage: openpyxl_cells.py BOOK.xlsx CELL...
"""
import sys

import openpyxl


def main(path, cells):
    sheet = openpyxl.load_workbook(path, read_only=True).worksheets[0]
    rows = sheet.iter_rows()
    count = sum(1 for _ in rows)
    print("rows", count, sep="\t")
    book = openpyxl.load_workbook(path)
    for name in cells:
        print(name, repr(book.worksheets[0][name].value), sep="\t")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
