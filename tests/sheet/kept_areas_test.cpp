// Conditional formats, data validations, hyperlinks and the auto filter are
// kept as read, but their areas and formulas follow inserts and deletes.
#include <gtest/gtest.h>

#include "sheet/xlsx.h"
#include "sheet/xlsx_kept_element.h"
#include "xlsx_parts.h"

namespace qrv::sheet {
namespace {

using testing::KeptAreasSheetXml;
using testing::kSheetPart;

// Span offsets count from the start of the element's own xml, not the sheet.
std::string Slice(const std::string& xml, TextSpan span) {
    return xml.substr(span.offset, span.length);
}

// Each kept element with its areas and formulas as written: "name areas
// [formula]...; " for each part, "name count=N" for a counted list, and
// "name!" for an element of these kinds that has nothing bound.
std::string Summary(const Worksheet& sheet) {
    std::string out;
    for (const RawElement& e : sheet.raw_elements) {
        // An element can print both "name!" and a count, since the two checks are independent.
        if (e.positioned.empty()) out += e.name + "!; ";
        if (e.count.length > 0) out += e.name + " count=" + Slice(e.xml, e.count) + "; ";
        for (const PositionedPart& part : e.positioned) {
            out += e.name + " " + Slice(e.xml, part.areas);
            for (const PositionedFormula& f : part.formulas)
                out += " [" + Slice(e.xml, f.span) + "]";
            out += "; ";
        }
    }
    return out;
}

std::unique_ptr<Workbook> ReadFixture() {
    // The fixture sheet XML replaces the sheet part of the base package before reading.
    return testing::Read(testing::With(kSheetPart, KeptAreasSheetXml()));
}

TEST(KeptAreas, ReadingBindsEveryKindAndWritingKeepsTheText) {
    auto book = ReadFixture();
    // The conditional format is one part with two areas, B2:C4 and E6, and one formula.
    // dataValidations has a count and two parts, the second with two formulas.
    EXPECT_EQ(Summary(*book->sheets[0]),
              "autoFilter A1:D10; conditionalFormatting B2:C4 E6 [$B2&gt;SUM($A$1:A1)]; "
              "dataValidations count=2; dataValidations C3 [$F$1:$F$3]; "
              "dataValidations D5:D6 [0] [B5]; hyperlinks C3; hyperlinks E5; ");
    auto written = testing::ReadZip(WriteXlsx(*book));
    std::string fixture = KeptAreasSheetXml();
    std::string sheet = written[kSheetPart];
    // `kept` runs from <autoFilter up to, but not including, </worksheet>.
    std::string kept = fixture.substr(fixture.find("<autoFilter"));
    kept.resize(kept.size() - std::string("</worksheet>").size());
    // The two halves, split at <conditionalFormatting, are searched for separately. The writer may
    // place other text between them, but each half must come out byte for byte.
    EXPECT_NE(sheet.find(kept.substr(0, kept.find("<conditionalFormatting"))), std::string::npos);
    EXPECT_NE(sheet.find(kept.substr(kept.find("<conditionalFormatting"))), std::string::npos);
}

// Each edit is {sheet, axis, at, count, insert}. Inserting two rows at 1 moves everything,
// absolute forms included: A1:D10 becomes A3:D12. Deleting rows 1-2 clips B2:C4 to B1:C2 and turns
// references into the deleted rows into #REF!. Deleting all six columns empties the summary: no
// element survives, not even as "name!".
TEST(KeptAreas, FollowInsertsAndDeletesThroughAWriteAndARead) {
    struct Case {
        const char* what;
        StructureEdit edit;
        const char* after;
    } cases[] = {
        {"two rows inserted before every area",
         {0, Axis::Rows, 1, 2, true},
         "autoFilter A3:D12; conditionalFormatting B4:C6 E8 [$B4&gt;SUM($A$3:A3)]; "
         "dataValidations count=2; dataValidations C5 [$F$3:$F$5]; "
         "dataValidations D7:D8 [0] [B7]; hyperlinks C5; hyperlinks E7; "},
        {"a row inserted inside the areas",
         {0, Axis::Rows, 4, 1, true},
         "autoFilter A1:D11; conditionalFormatting B2:C5 E7 [$B2&gt;SUM($A$1:A1)]; "
         "dataValidations count=2; dataValidations C3 [$F$1:$F$3]; "
         "dataValidations D6:D7 [0] [B6]; hyperlinks C3; hyperlinks E6; "},
        {"rows inserted after every area",
         {0, Axis::Rows, 20, 3, true},
         "autoFilter A1:D10; conditionalFormatting B2:C4 E6 [$B2&gt;SUM($A$1:A1)]; "
         "dataValidations count=2; dataValidations C3 [$F$1:$F$3]; "
         "dataValidations D5:D6 [0] [B5]; hyperlinks C3; hyperlinks E5; "},
        {"a row deleted inside: the validation and link in C3 go",
         {0, Axis::Rows, 3, 1, false},
         "autoFilter A1:D9; conditionalFormatting B2:C3 E5 [$B2&gt;SUM($A$1:A1)]; "
         "dataValidations count=1; dataValidations D4:D5 [0] [B4]; hyperlinks E4; "},
        {"rows deleted over the tops of the areas",
         {0, Axis::Rows, 1, 2, false},
         "autoFilter A1:D8; conditionalFormatting B1:C2 E4 [#REF!&gt;SUM(#REF!)]; "
         "dataValidations count=2; dataValidations C1 [$F$1:$F$1]; "
         "dataValidations D3:D4 [0] [B3]; hyperlinks C1; hyperlinks E3; "},
        {"rows deleted over whole areas: a list loses one",
         {0, Axis::Rows, 5, 2, false},
         "autoFilter A1:D8; conditionalFormatting B2:C4 [$B2&gt;SUM($A$1:A1)]; "
         "dataValidations count=1; dataValidations C3 [$F$1:$F$3]; hyperlinks C3; "},
        {"a column inserted inside the areas",
         {0, Axis::Cols, 2, 1, true},
         "autoFilter A1:E10; conditionalFormatting C2:D4 F6 [$C2&gt;SUM($A$1:A1)]; "
         "dataValidations count=2; dataValidations D3 [$G$1:$G$3]; "
         "dataValidations E5:E6 [0] [C5]; hyperlinks D3; hyperlinks F5; "},
        {"a column deleted inside",
         {0, Axis::Cols, 3, 1, false},
         "autoFilter A1:C10; conditionalFormatting B2:B4 D6 [$B2&gt;SUM($A$1:A1)]; "
         "dataValidations count=1; dataValidations C5:C6 [0] [B5]; hyperlinks D5; "},
        {"every column of every area deleted", {0, Axis::Cols, 1, 6, false}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto book = ReadFixture();
        book->ApplyStructureEdit(c.edit);
        // Writing and reading back makes the summary show what the writer emitted, not only the
        // in-memory state.
        testing::Bytes bytes = WriteXlsx(*book);
        auto read = testing::Read(bytes);
        EXPECT_EQ(Summary(*read->sheets[0]), c.after);
    }
}

TEST(KeptAreas, AreaListsAreReadOrRefused) {
    struct Case {
        const char* list;
        // Zero also covers a list that parses to nothing, since a null result is counted as 0.
        std::size_t areas;  // 0: refused
    } cases[] = {
        {"A1", 1},         {"A1:B2 C3", 2}, {"  A1   XFD1048576 ", 2},
        {"", 0},           {"   ", 0},      {"A1,B2", 0},
        {"A1:B2 $C$3", 0}, {"A0", 0},       {"XFE1", 0},
    };
    // Areas are split by runs of spaces, with leading and trailing spaces allowed. Commas, $
    // markers, row 0 and columns past XFD are refused, as is a list with no area.
    for (const Case& c : cases) {
        auto areas = ParseAreaList(c.list);
        EXPECT_EQ(areas ? areas->size() : 0u, c.areas) << c.list;
    }
}

TEST(KeptAreas, AnElementThatCannotBeBoundIsKeptAsRead) {
    // Each element fails to bind in a different way: a comma-separated sqref, a formula holding a
    // child element, and a hyperlink with no ref.
    const std::string cases[] = {
        "<conditionalFormatting sqref=\"B2:C4,E6\"><cfRule type=\"expression\" priority=\"1\">"
        "<formula>B2</formula></cfRule></conditionalFormatting>",
        "<dataValidations count=\"1\"><dataValidation sqref=\"C3\"><formula1>1<x/></formula1>"
        "</dataValidation></dataValidations>",
        "<hyperlinks><hyperlink location=\"S!A1\"/></hyperlinks>",
    };
    for (const std::string& element : cases) {
        std::string xml = KeptAreasSheetXml();
        std::size_t at = xml.find("<autoFilter");
        // Everything from <autoFilter up to </worksheet> is replaced, so the closing tag stays and
        // the test element is the only kept element.
        xml.replace(at, xml.find("</worksheet>") - at, element);
        auto book = testing::Read(testing::With(kSheetPart, xml));
        // Even after a row insert, the unbound element must come out exactly as read.
        book->ApplyStructureEdit({0, Axis::Rows, 1, 1, true});
        auto written = testing::ReadZip(WriteXlsx(*book));
        EXPECT_NE(written[kSheetPart].find(element), std::string::npos) << element;
    }
}

}  // namespace
}  // namespace qrv::sheet
