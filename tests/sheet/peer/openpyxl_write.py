"""Writes, with openpyxl, a workbook using every feature our reader models.

Usage: openpyxl_write.py BOOK.xlsx
"""
import sys

import openpyxl
from openpyxl.styles import Alignment
from openpyxl.workbook.defined_name import DefinedName


def main(path):
    book = openpyxl.Workbook()
    data = book.active
    data.title = "Data"
    other = book.create_sheet("Other")
    data["A1"] = "Hello"
    data["A1"].alignment = Alignment(horizontal="right", vertical="center")
    data["B1"] = 12.5
    data["B1"].number_format = "0.00_);[Red](0.00)"
    data["B2"] = 7
    data["B2"].number_format = "0.00"
    data["C1"] = True
    data["E1"] = "=SUM(B1:B2)"
    data["A2"] = "1001.01"
    data["A2"].quotePrefix = True
    data["A3"] = "银行存款"
    data.column_dimensions["C"].width = 20.5
    data.merge_cells("A4:B5")
    other["A1"] = "x"
    book.defined_names.append(DefinedName("Total", attr_text="Data!$B$1"))
    book.defined_names.append(DefinedName("Local", localSheetId=1, attr_text="Other!$A$1"))
    book.save(path)


if __name__ == "__main__":
    main(sys.argv[1])
