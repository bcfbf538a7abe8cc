// The worksheet part is parsed as it is inflated: whatever the size of the
// pieces, it reads the same, and elements the model does not interpret are
// kept as XML that stands on its own.
#include <gtest/gtest.h>

#include "sheet/xlsx_sheet_reader.h"

namespace qrv::sheet {
namespace {

constexpr const char* kSheet =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:x=\"urn:x\"><sheetViews><sheetView x:a=\"1\" tabSelected=\"1\">"
    "<selection activeCell=\"B2\"/></sheetView></sheetViews><sheetData><row r=\"1\">"
    "<c r=\"A1\" t=\"inlineStr\"><is><t>银行 &amp; 存款</t></is></c>"
    "<c r=\"B1\" t=\"str\"><f t=\"array\" ref=\"B1:B2\">SUM(A1:A2)</f><v>a&lt;b</v></c>"
    "<c r=\"C1\"><v>1.5</v></c><c r=\"D1\" t=\"s\"><v>1</v></c></row></sheetData><pageMargins "
    "left=\"0.7\"/></worksheet>";

TEST(XlsxSheetStream, PiecesOfAnySizeReadTheSame) {
    const std::string xml = kSheet;
    for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, xml.size()}) {
        SCOPED_TRACE(piece);
        Workbook book;
        book.AddSheet("S");
        std::vector<std::uint32_t> styles;
        GridBudget budget;
        SheetPartReader reader("sheet.xml", {styles, budget}, book, 0);
        for (std::size_t at = 0; at < xml.size(); at += piece) reader.Feed(xml.substr(at, piece));
        reader.Finish();
        StringPool shared;
        shared.Add("zero"), shared.Add("one");
        ResolveSharedStrings(*book.sheets[0], book.strings.Append(shared), shared.size());
        const Worksheet& sheet = *book.sheets[0];
        EXPECT_EQ(book.Text(*sheet.FindCell(1, 1)), "银行 & 存款");
        EXPECT_EQ(book.Text(*sheet.FindCell(1, 2)), "a<b");
        EXPECT_EQ(book.FormulaText(0, *sheet.FindCell(1, 2)), "SUM(A1:A2)");
        EXPECT_EQ(book.FormulaAttributes(0, *sheet.FindCell(1, 2)), "t=array;ref=B1:B2");
        EXPECT_EQ(sheet.FindCell(1, 3)->number, 1.5);
        EXPECT_EQ(book.Text(*sheet.FindCell(1, 4)), "one");
        ASSERT_EQ(sheet.raw_elements.size(), 2u);
        EXPECT_EQ(sheet.raw_elements[0].name, "sheetViews");
        EXPECT_EQ(sheet.raw_elements[0].xml,
                  "<sheetViews xmlns:x=\"urn:x\"><sheetView x:a=\"1\" tabSelected=\"1\">"
                  "<selection activeCell=\"B2\"/></sheetView></sheetViews>");
        EXPECT_EQ(sheet.raw_elements[1].name, "pageMargins");
        EXPECT_EQ(sheet.raw_elements[1].xml, "<pageMargins left=\"0.7\" xmlns:x=\"urn:x\"/>");
    }
}

}  // namespace
}  // namespace qrv::sheet
