/*
 * Round-trip tests write the feature fixture with WriteXlsx, read it back with ReadXlsx, and
 * compare cell kinds, texts, numbers, formulas, styles, sheet states, column and row formats,
 * merges and defined names with what the fixture set. A further test writes a read book again and
 * requires every inflated part to match the first write. The last applies a row insertion before
 * writing and checks that formulas, names, merges and the sheet's extent moved with it.
 */
#include <gtest/gtest.h>

#include "sheet/xlsx.h"
#include "xlsx_fixture.h"
#include "xlsx_parts.h"

namespace qrv::sheet {
namespace {

std::unique_ptr<Workbook> RoundTrip(const Workbook& book) {
    std::vector<std::uint8_t> bytes = WriteXlsx(book);
    return ReadXlsx(bytes.data(), bytes.size());
}

// A cell the reader never created comes back as a static default Cell, so the table can expect
// Empty where nothing was stored.
const Cell& At(const Workbook& book, int sheet, std::int64_t row, std::int64_t col) {
    const Cell* cell = book.sheets[sheet]->FindCell(row, col);
    static const Cell kBlank{};
    return cell ? *cell : kBlank;
}

TEST(XlsxRoundTrip, CellsKeepTheirValuesFormulasAndStyles) {
    auto book = RoundTrip(*testing::MakeFeatureBook());
    struct Case {
        std::int64_t row, col;
        Cell::Kind kind;
        // text is checked for every case; number only for the kinds that use it.
        std::string text;  // Text and Error
        double number;     // Number and Boolean
        std::string formula;
    } cases[] = {
        {1, 1, Cell::Kind::Text, "Hello", 0, ""},
        {1, 2, Cell::Kind::Number, "", 12.5, ""},
        {1, 3, Cell::Kind::Boolean, "", 1, ""},
        {1, 4, Cell::Kind::Error, "#N/A", 0, ""},
        {1, 5, Cell::Kind::Number, "", 12.5, "SUM(B1:B2)"},
        {2, 5, Cell::Kind::Empty, "", 0, "B1*2"},  // no cached value
        {1, 6, Cell::Kind::Text, "HELLO", 0, "UPPER(A1)"},
        {2, 1, Cell::Kind::Text, "1001.01", 0, ""},
        {1, 7, Cell::Kind::Number, "", 25, "B1:B2*2"},
        {5, 1, Cell::Kind::Text, "  银行存款\t_x0041_ ", 0, ""},
    };
    for (const Case& c : cases) {
        const Cell& cell = At(*book, 0, c.row, c.col);
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        EXPECT_EQ(cell.kind, c.kind);
        EXPECT_EQ(book->Text(cell), c.text);
        // Text, Error and Empty cells are not held to a number.
        if (c.kind == Cell::Kind::Number || c.kind == Cell::Kind::Boolean) {
            EXPECT_EQ(cell.number, c.number);
        }
        EXPECT_EQ(book->FormulaText(0, cell), c.formula);
    }
    // The array formula's kind and range come back as the same attribute string the fixture set.
    EXPECT_EQ(book->FormulaAttributes(0, At(*book, 0, 1, 7)), "t=array;ref=G1:G2");
    const StyleTable& styles = book->styles;
    EXPECT_EQ(styles.Get(At(*book, 0, 1, 1).style).horizontal, "center");
    EXPECT_EQ(styles.Get(At(*book, 0, 1, 1).style).vertical, "top");
    EXPECT_EQ(styles.Get(At(*book, 0, 1, 2).style).number_format, "0.00_);[Red](0.00)");
    EXPECT_EQ(styles.Get(At(*book, 0, 2, 2).style).number_format, "0.00");
    EXPECT_TRUE(styles.Get(At(*book, 0, 2, 1).style).quote_prefix);
    // A style without the quote prefix must not gain one.
    EXPECT_FALSE(styles.Get(At(*book, 0, 1, 1).style).quote_prefix);
}

TEST(XlsxRoundTrip, SheetsFormatsNamesAndMergesSurvive) {
    auto book = RoundTrip(*testing::MakeFeatureBook());
    ASSERT_EQ(book->sheets.size(), 2u);
    const Worksheet& data = *book->sheets[0];
    EXPECT_EQ(data.name(), "Data");
    EXPECT_EQ(book->sheets[1]->state, "hidden");
    EXPECT_EQ(data.max_row, 5);
    EXPECT_EQ(data.max_col, 7);
    ASSERT_NE(data.FindColumn(3), nullptr);
    EXPECT_EQ(data.FindColumn(3)->width, 20.5);
    EXPECT_TRUE(data.FindColumn(3)->custom_width);
    EXPECT_EQ(data.rows[2].format.height, 30);
    ASSERT_EQ(data.merges.size(), 1u);
    // Resolve gives {first row, first column, last row, last column}, here A3:B4 as the fixture
    // bound it.
    EXPECT_EQ(data.merges[0].Resolve(*book, 0), (std::array<std::int64_t, 4>{3, 1, 4, 2}));
    ASSERT_EQ(book->names.size(), 3u);
    struct Expected {
        std::string name;
        int local;
        std::string text;
        bool hidden;
    } names[] = {{"Total", -1, "Data!$B$1", false},
                 {"Local", 1, "Other!$A$1", false},
                 {"Secret", -1, "\"abc\"", true}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(book->names[i].name, names[i].name);
        EXPECT_EQ(book->names[i].local_sheet, names[i].local);
        EXPECT_EQ(book->NameText(book->names[i]), names[i].text);
        EXPECT_EQ(book->names[i].hidden, names[i].hidden);
    }
}

// Parts are compared after inflating, so only the XML the writer produces has to match, not the
// compressed bytes.
TEST(XlsxRoundTrip, WritingWhatWasReadGivesTheSameBytes) {
    std::vector<std::uint8_t> first = WriteXlsx(*testing::MakeFeatureBook());
    auto book = ReadXlsx(first.data(), first.size());
    std::vector<std::uint8_t> second = WriteXlsx(*book);
    auto parts = testing::ReadZip(first);
    auto again = testing::ReadZip(second);
    ASSERT_EQ(parts.size(), again.size());
    // again[name] yields an empty string for a part missing from the second write, so that case
    // fails here too.
    for (const auto& [name, bytes] : parts) EXPECT_EQ(again[name], bytes) << name;
}

TEST(XlsxRoundTrip, EditedPositionsAreWritten) {
    auto book = testing::MakeFeatureBook();
    // Two rows inserted at row 1 move everything down by 2. E1 becomes E3, SUM(B1:B2) becomes
    // SUM(B3:B4), the absolute $B$1 in the name becomes $B$3, merge A3:B4 becomes A5:B6, and
    // max_row goes from 5 to 7.
    book->ApplyStructureEdit({0, Axis::Rows, 1, 2, true});
    auto read = RoundTrip(*book);
    EXPECT_EQ(read->FormulaText(0, At(*read, 0, 3, 5)), "SUM(B3:B4)");
    EXPECT_EQ(read->NameText(read->names[0]), "Data!$B$3");
    EXPECT_EQ(read->sheets[0]->merges[0].Resolve(*read, 0),
              (std::array<std::int64_t, 4>{5, 1, 6, 2}));
    EXPECT_EQ(read->sheets[0]->max_row, 7);
}

}  // namespace
}  // namespace qrv::sheet
