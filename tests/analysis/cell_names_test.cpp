/*
 * Tests reading and writing A1-style cell names against a sheet's size, and the check for numeric
 * values. ParseCellName hands row and column back through out-parameters. It accepts blanks around
 * the name, lowercase letters and leading zeros, and returns false for a name outside the sheet
 * while still setting the numbers it read.
 */
#include "analysis/cell_names.h"

#include "analysis_fixture.h"

namespace qrv::analysis {
namespace {

class CellNamesTest : public testing::SheetTest {};

TEST_F(CellNamesTest, ReadsNamesOfCellsInsideTheSheet) {
    Size(20, 30);
    struct Case {
        const char* text;
        long row, col;
    } cases[] = {{" b9 ", 9, 2}, {"B09", 9, 2}, {"A1", 1, 1}, {"AD20", 20, 30}, {"ad1", 1, 30}};
    for (const auto& c : cases) {
        long row = -1, col = -1;
        EXPECT_TRUE(ParseCellName(*sheet, c.text, row, col)) << c.text;
        EXPECT_EQ(row, c.row) << c.text;
        EXPECT_EQ(col, c.col) << c.text;
    }
}

TEST_F(CellNamesTest, RefusesTextsThatAreNoCellNameAndLeavesTheNumbers) {
    Size(200000, 800);
    for (const char* text :
         {"", "  ", "B0", "9B", "B9C", "ABC1", "B123456", "B-1", "$B$9", "B 9"}) {
        long row = -1, col = -1;
        EXPECT_FALSE(ParseCellName(*sheet, text, row, col)) << text;
        // B0 is left out of this check: its letters and digits are well formed and only the zero
        // row is refused, so its out-parameters are not asserted.
        if (std::string(text) != "B0") {
            EXPECT_EQ(row, -1) << text;
            EXPECT_EQ(col, -1) << text;
        }
    }
}

TEST_F(CellNamesTest, CellsOutsideTheSheetAreFalseWithTheNumbersRead) {
    Size(9, 2);
    long row = 0, col = 0;
    EXPECT_TRUE(ParseCellName(*sheet, "B9", row, col));
    EXPECT_FALSE(ParseCellName(*sheet, "C9", row, col));
    EXPECT_EQ(col, 3);
    EXPECT_FALSE(ParseCellName(*sheet, "B10", row, col));
    EXPECT_EQ(row, 10);
    // ZZ is column 26*26+26 = 702. It is refused only because the sheet has 2 columns, and it is
    // accepted once the sheet grows to 702.
    EXPECT_FALSE(ParseCellName(*sheet, "ZZ1", row, col));
    EXPECT_EQ(col, 702);
    Size(9, 702);
    EXPECT_TRUE(ParseCellName(*sheet, "ZZ1", row, col));
}

TEST(CellName, NamesColumnsAndRows) {
    struct Case {
        long col, row;
        const char* name;
    } cases[] = {{2, 9, "B9"},     {26, 1, "Z1"},      {27, 5, "AA5"},
                 {52, 1, "AZ1"},   {53, 12, "BA12"},   {702, 3, "ZZ3"},
                 {703, 1, "AAA1"}, {16384, 1, "XFD1"}, {3, 0, "C"}};
    // Column 703 rolls over to three letters, 16384 gives XFD, and row 0 yields the column letters
    // alone.
    for (const auto& c : cases) EXPECT_EQ(CellName(c.col, c.row), c.name);
}

TEST(IsFigure, NumbersAndNumericTextsOnly) {
    EXPECT_TRUE(IsFigure(Variant(12.5)));
    EXPECT_TRUE(IsFigure(Variant(std::int32_t{3})));
    // Text that reads as a number counts, even with blanks around it. Empty text, Booleans and an
    // empty Variant do not.
    EXPECT_TRUE(IsFigure(Variant(" 12 ")));
    EXPECT_FALSE(IsFigure(Variant()));
    EXPECT_FALSE(IsFigure(Variant("")));
    EXPECT_FALSE(IsFigure(Variant("流动资产")));
    EXPECT_FALSE(IsFigure(Variant(true)));
}

}  // namespace
}  // namespace qrv::analysis
