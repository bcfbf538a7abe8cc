"""Writes, with openpyxl, a text typed into one cell of the first sheet.

Usage: set_text.py BOOK.xlsx REF TEXT OUT.xlsx

The text is kept as typed (the quote prefix), as a code in a report is.
"""
import sys

import openpyxl


def main(path, ref, text, out):
    book = openpyxl.load_workbook(path)
    cell = book.worksheets[0][ref]
    cell.value = text
    cell.quotePrefix = True
    book.save(out)


if __name__ == "__main__":
    main(*sys.argv[1:5])
