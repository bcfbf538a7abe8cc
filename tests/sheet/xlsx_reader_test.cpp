// What other writers put in their files and the model reads its own way.
#include <gtest/gtest.h>

#include "sheet/xlsx_shared_formula.h"
#include "xlsx_parts.h"

namespace qrv::sheet {
namespace {

using namespace testing;

// ShiftFormula moves relative parts of references by the given rows and columns, leaves $-anchored
// parts alone, and shifts whole rows and columns too. For example, "$A1+A$1" shifted by 3, 3 gives
// "$A4+D$1". A reference pushed off the grid becomes #REF!: A1 up one row, or XFD, the last
// column, one to the right.
TEST(XlsxReader, SharedFormulasGetEachCellsOwnText) {
    struct Case {
        const char* text;
        std::int64_t rows, cols;
        const char* shifted;
    } cases[] = {
        {"B1*2+$C$1", 1, 0, "B2*2+$C$1"},
        {"SUM(A1:B2)", 2, 1, "SUM(B3:C4)"},
        {"$A1+A$1", 3, 3, "$A4+D$1"},
        {"Other!B1+'My Sheet'!C:C", 0, 1, "Other!C1+'My Sheet'!D:D"},
        {"SUM(1:2)", 5, 0, "SUM(6:7)"},
        {"REF(\"B1\",1)+B1", 1, 0, "REF(\"B1\",1)+B2"},  // string literals stay
        {"A1", -1, 0, "#REF!"},
        {"XFD1+1", 0, 1, "#REF!+1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShiftFormula(c.text, c.rows, c.cols), c.shifted) << c.text;
}

TEST(XlsxReader, ReadsWhatOtherWritersWrite) {
    // A shared formula is given once on A1 with ref and si; A2 and A3 carry only si. The inline
    // string is split into runs. A t="str" result holds an _x000D_ escape. A number has a sign and
    // an exponent. Some rows and cells omit r=.
    std::string data =
        "<row r=\"1\"><c r=\"A1\"><f t=\"shared\" ref=\"A1:A3\" si=\"0\">B1*2</f><v>2</v></c>"
        "<c r=\"B1\" t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r></is></c>"
        "<c t=\"str\"><f>\"a\"</f><v>a_x000D_b</v></c><c><v>+1.5E3</v></c></row>"
        "<row><c r=\"A2\"><f t=\"shared\" si=\"0\"/><v>4</v></c><c r=\"B2\" t=\"e\"/></row>"
        "<row r=\"3\"><c r=\"A3\"><f t=\"shared\" si=\"0\"/><v></v></c></row>";
    // The dimension A1:A1 is smaller than the data on purpose.
    auto book = Read(With(kSheetPart, SheetXml("A1:A1", data)));
    const Worksheet& sheet = *book->sheets[0];
    auto formula = [&](std::int64_t r, std::int64_t c) {
        return book->FormulaText(0, *sheet.FindCell(r, c));
    };
    EXPECT_EQ(formula(1, 1), "B1*2");
    EXPECT_EQ(formula(2, 1), "B2*2");  // a row without r= follows the one before
    EXPECT_EQ(formula(3, 1), "B3*2");
    // A3's empty <v> gives no cached value, so the cell stays Empty while its formula is kept.
    EXPECT_EQ(sheet.FindCell(3, 1)->kind, Cell::Kind::Empty);
    EXPECT_EQ(book->Text(*sheet.FindCell(1, 2)), "inline");
    EXPECT_EQ(book->Text(*sheet.FindCell(1, 3)), "a\rb");  // a cell without r= follows too
    // "+1.5E3" is read as 1500.
    EXPECT_EQ(sheet.FindCell(1, 4)->number, 1500);
    // An error cell with no value reads as Empty.
    EXPECT_EQ(sheet.FindCell(2, 2)->kind, Cell::Kind::Empty);
    EXPECT_EQ(sheet.max_row, 3);  // the used cells reach past the dimension
    EXPECT_EQ(sheet.max_col, 4);
}

TEST(XlsxReader, BuiltinNumberFormatIdsBecomeTheirCodes) {
    // Ids below 164 are built-in formats. Here 4 is "#,##0.00", 49 is "@" and 10 is "0.00%"; 164
    // comes from numFmts, and an xf with no id is "General". The five xfs give five styles, in the
    // same order.
    std::string styles =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts><numFmt numFmtId=\"164\" formatCode=\"###0.00\"/></numFmts><cellXfs>"
        "<xf/><xf numFmtId=\"4\"/><xf numFmtId=\"49\"/><xf numFmtId=\"164\"/><xf numFmtId=\"10\"/>"
        "</cellXfs></styleSheet>";
    Parts parts = ValidParts();
    parts["xl/styles.xml"] = styles;
    auto book = Read(Zip(parts));
    const char* codes[] = {"General", "#,##0.00", "@", "###0.00", "0.00%"};
    ASSERT_EQ(book->styles.size(), std::size(codes));
    for (std::uint32_t i = 0; i < std::size(codes); ++i)
        EXPECT_EQ(book->styles.Get(i).number_format, codes[i]);
}

TEST(XlsxReader, PartsTheModelDoesNotReadAreWrittenBack) {
    Parts parts = ValidParts();
    // A part with a content-type override and a package relationship, neither of which the model
    // reads.
    parts["docProps/custom.xml"] = "<Properties/>";
    parts["[Content_Types].xml"].insert(
        parts["[Content_Types].xml"].find("</Types>"),
        "<Override PartName=\"/docProps/custom.xml\" ContentType=\"application/x-custom\"/>");
    parts["_rels/.rels"].insert(parts["_rels/.rels"].find("</Relationships>"),
                                "<Relationship Id=\"rIdC\" Type=\"urn:custom\" "
                                "Target=\"docProps/custom.xml\"/>");
    parts["xl/calcChain.xml"] = "<calcChain/>";  // names positions: dropped
    parts["xl/_rels/workbook.xml.rels"].insert(
        parts["xl/_rels/workbook.xml.rels"].find("</Relationships>"),
        "<Relationship Id=\"rIdCC\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
        "2006/relationships/calcChain\" Target=\"calcChain.xml\"/>");
    // The stray entry has no content type, so it must not come back.
    parts["stray.bin"] = "no content type: not a part";
    auto book = Read(Zip(parts));
    Bytes written = WriteXlsx(*book);
    Parts again = ReadZip(written);
    EXPECT_EQ(again["docProps/custom.xml"], "<Properties/>");
    EXPECT_NE(again["[Content_Types].xml"].find("application/x-custom"), std::string::npos);
    // The relationship target is written back as an absolute path.
    EXPECT_NE(again["_rels/.rels"].find("Target=\"/docProps/custom.xml\""), std::string::npos);
    EXPECT_FALSE(again.count("xl/calcChain.xml"));
    EXPECT_FALSE(again.count("stray.bin"));
    // The relationship keeps its id and type across the second read.
    EXPECT_EQ(Read(written)->package_relationships.at("rIdC").type, "urn:custom");
}

}  // namespace
}  // namespace qrv::sheet
