"""Writes, with openpyxl, a small report of report formulas to analyse.

Usage: make_report.py BOOK.xlsx

Row 1 holds the column titles; rows 2-3 two accounts with their closing
balance in column C; row 4 a sub-heading; row 5 the total.
"""
import sys

import openpyxl
from openpyxl.styles import Alignment


def main(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "报表"
    sheet["A1"], sheet["B1"], sheet["C1"] = "科目代码", "科目名称", "期末余额"
    for row, (code, name) in enumerate([("1001", "库存现金"), ("1002", "银行存款")], start=2):
        sheet.cell(row, 1, code).quotePrefix = True
        sheet.cell(row, 2, name)
        sheet.cell(row, 3, f'=ACCT("{code}","Y","",0,0,0,"")')
    sheet["B4"] = "小计"
    sheet["C5"] = "=SUM(C2:C3)"
    sheet["C1"].alignment = Alignment(horizontal="center", vertical="top")
    book.save(path)


if __name__ == "__main__":
    main(sys.argv[1])
