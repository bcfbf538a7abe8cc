"""Prints what openpyxl reads from a workbook, one tab-separated fact a line.

Usage: openpyxl_dump.py BOOK.xlsx
"""
import sys

import openpyxl


def main(path):
    book = openpyxl.load_workbook(path)
    for sheet in book.worksheets:
        print("state", sheet.title, sheet.sheet_state, sep="\t")
        for row in sheet.iter_rows():
            for cell in row:
                where = f"{sheet.title}!{cell.coordinate}"
                if cell.value is not None:
                    print("cell", where, cell.data_type, repr(cell.value), sep="\t")
                if cell.number_format != "General":
                    print("numfmt", where, cell.number_format, sep="\t")
                if cell.alignment.horizontal or cell.alignment.vertical:
                    print("align", where, cell.alignment.horizontal, cell.alignment.vertical,
                          sep="\t")
                if cell.quotePrefix:
                    print("quote", where, sep="\t")
        for letter, dim in sorted(sheet.column_dimensions.items()):
            if dim.customWidth:
                print("width", f"{sheet.title}!{letter}", dim.width, sep="\t")
        for ref in sorted(str(r) for r in sheet.merged_cells.ranges):
            print("merge", sheet.title, ref, sep="\t")
        if sheet.auto_filter.ref:
            print("filter", sheet.title, sheet.auto_filter.ref, sep="\t")
        for fmt in sheet.conditional_formatting:
            for rule in fmt.rules:
                print("cf", sheet.title, str(fmt.sqref), *rule.formula, sep="\t")
        for dv in sheet.data_validations.dataValidation:
            print("dv", sheet.title, str(dv.sqref), dv.formula1, dv.formula2, sep="\t")
        for row in sheet.iter_rows():
            for cell in row:
                if cell.hyperlink:
                    print("link", f"{sheet.title}!{cell.coordinate}", cell.hyperlink.location,
                          sep="\t")
    for name in book.defined_names.definedName:
        scope = "workbook" if name.localSheetId is None else str(name.localSheetId)
        print("name", scope, name.name, name.attr_text, bool(name.hidden), sep="\t")


if __name__ == "__main__":
    main(sys.argv[1])
