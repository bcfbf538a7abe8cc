"""Writes the fuzzer's seed inputs into the folder given.

Seeds: a workbook openpyxl writes (a zip), and the parts of small packages
in the harness's "@@ <name>" form, which covers shared strings, inline
strings, shared and array formulas, styles, names, merges, a conditional
format, a data validation, a hyperlink, an auto filter and a drawing
carried through.
Usage: make_seeds.py OUT_DIR (run with /usr/bin/python3, which has openpyxl)
"""
import os
import sys

import openpyxl
from openpyxl.styles import Alignment

MAIN = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
RELS_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_RELS = 'xmlns="http://schemas.openxmlformats.org/package/2006/relationships"'

CONTENT_TYPES = (
    '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
    '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
    '<Default Extension="xml" ContentType="application/xml"/>'
    '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
    '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
    '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
    '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
    "</Types>")
ROOT_RELS = (f'<Relationships {PKG_RELS}><Relationship Id="rId1" '
             f'Type="{RELS_NS}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
WORKBOOK_RELS = (
    f'<Relationships {PKG_RELS}>'
    f'<Relationship Id="rId1" Type="{RELS_NS}/worksheet" Target="worksheets/sheet1.xml"/>'
    f'<Relationship Id="rId2" Type="{RELS_NS}/styles" Target="styles.xml"/>'
    f'<Relationship Id="rId3" Type="{RELS_NS}/sharedStrings" Target="sharedStrings.xml"/>'
    "</Relationships>")
WORKBOOK = (
    f'<workbook {MAIN} xmlns:r="{RELS_NS}"><sheets>'
    '<sheet name="Data" sheetId="1" r:id="rId1"/></sheets><definedNames>'
    '<definedName name="Total">Data!$B$1</definedName>'
    '<definedName name="Local" localSheetId="0" hidden="1">Data!$A$1:$B$2</definedName>'
    '</definedNames><calcPr calcId="1"/></workbook>')
STYLES = (
    f'<styleSheet {MAIN}><numFmts count="1"><numFmt numFmtId="164" formatCode="0.00_);[Red](0.00)"/>'
    '</numFmts><fonts count="1"><font><sz val="11"/></font></fonts>'
    '<fills count="1"><fill/></fills><borders count="1"><border/></borders>'
    '<cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>'
    '<xf numFmtId="164" quotePrefix="1"><alignment horizontal="center" vertical="top" wrapText="1"/></xf>'
    '<xf numFmtId="49"/></cellXfs></styleSheet>')
STRINGS = (f'<sst {MAIN} count="2" uniqueCount="2"><si><t xml:space="preserve"> a_x000D_b </t></si>'
           '<si><r><t>rich</t></r><r><t>text</t></r></si></sst>')
SHEET = (
    f'<worksheet {MAIN} xmlns:r="{RELS_NS}"><sheetPr/><dimension ref="A1:D4"/>'
    '<cols><col min="2" max="3" width="20.5" customWidth="1" style="2"/></cols><sheetData>'
    '<row r="1" ht="30" customHeight="1"><c r="A1" t="s" s="1"><v>0</v></c><c r="B1"><v>1.5</v></c>'
    '<c r="C1" t="b"><v>1</v></c><c r="D1" t="e"><v>#N/A</v></c></row>'
    '<row r="2"><c r="A2"><f t="shared" ref="A2:A4" si="0">B1*2+$C$1</f><v>3</v></c>'
    '<c r="B2" t="inlineStr"><is><t>inline</t></is></c>'
    '<c r="C2"><f t="array" ref="C2:C3">B1:B2*2</f><v>3</v></c><c r="D2" t="str"><f>A1&amp;"x"</f><v>ax</v></c></row>'
    '<row r="3"><c r="A3"><f t="shared" si="0"/><v>3</v></c><c r="B3" t="s"><v>1</v></c></row>'
    '<row r="4"><c r="A4"><f t="shared" si="0"/></c></row>'
    '</sheetData><autoFilter ref="A1:D4"/><mergeCells count="1"><mergeCell ref="B4:C4"/></mergeCells>'
    '<conditionalFormatting sqref="A1:B4 D2"><cfRule type="expression" priority="1">'
    '<formula>$A1&gt;B$2</formula></cfRule></conditionalFormatting>'
    '<dataValidations count="1"><dataValidation type="whole" sqref="C3"><formula1>A1</formula1>'
    '<formula2>10</formula2></dataValidation></dataValidations>'
    '<hyperlinks><hyperlink ref="B3" location="Data!A1"/></hyperlinks>'
    '<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>'
    '</worksheet>')


def write_parts(path, parts):
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(f"@@ {name}\n{text}" for name, text in parts))


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    book = openpyxl.Workbook()
    sheet = book.active
    sheet["A1"] = "1001.01"
    sheet["A1"].quotePrefix = True
    sheet["A1"].alignment = Alignment(horizontal="right")
    sheet["B1"] = "=SUM(C1:C2)"
    sheet.merge_cells("C3:D4")
    book.save(os.path.join(out_dir, "openpyxl.xlsx"))
    full = [("[Content_Types].xml", CONTENT_TYPES), ("_rels/.rels", ROOT_RELS),
            ("xl/_rels/workbook.xml.rels", WORKBOOK_RELS), ("xl/workbook.xml", WORKBOOK),
            ("xl/styles.xml", STYLES), ("xl/sharedStrings.xml", STRINGS),
            ("xl/worksheets/sheet1.xml", SHEET)]
    write_parts(os.path.join(out_dir, "parts_full.txt"), full)
    write_parts(os.path.join(out_dir, "parts_minimal.txt"),
                [p for p in full if p[0] not in ("xl/styles.xml", "xl/sharedStrings.xml")])


if __name__ == "__main__":
    main(sys.argv[1])
