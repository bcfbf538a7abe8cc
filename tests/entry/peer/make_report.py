"""Writes, with openpyxl, a small report of report formulas to analyse.

Usage: make_report.py BOOK.xlsx

Row 1 holds the column titles; rows 2-3 two accounts with their closing
balance in column C; row 4 a sub-heading; row 5 the total. A second sheet
holds the same report with a third account.
"""
import sys

import openpyxl
from openpyxl.styles import Alignment


def fill(sheet, accounts):
    sheet["A1"], sheet["B1"], sheet["C1"] = "科目代码", "科目名称", "期末余额"
    for row, (code, name) in enumerate(accounts, start=2):
        sheet.cell(row, 1, code).quotePrefix = True
        sheet.cell(row, 2, name)
        sheet.cell(row, 3, f'=ACCT("{code}","Y","",0,0,0,"")')
    sheet["B4"] = "小计"
    sheet["C5"] = "=SUM(C2:C3)"
    sheet["C1"].alignment = Alignment(horizontal="center", vertical="top")


def main(path):
    book = openpyxl.Workbook()
    book.active.title = "报表"
    fill(book.active, [("1001", "库存现金"), ("1002", "银行存款")])
    fill(book.create_sheet("第二表"), [("1122", "应收账款"), ("2202", "应付账款")])
    book.save(path)


if __name__ == "__main__":
    main(sys.argv[1])
