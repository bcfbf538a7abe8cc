#include <gtest/gtest.h>

#include "qrvvesmar/error.h"
#include "sheet/a1.h"
#include "sheet/workbook.h"

namespace qrv::sheet {
namespace {

// Two sheets; formulas are placed where a case asks for them.
class StructureEditTest : public ::testing::Test {
  protected:
    StructureEditTest() {
        book.AddSheet("Sheet1");
        book.AddSheet("Other");
        book.AddSheet("Wow!");
    }

    void Put(int sheet, const std::string& cell, const std::string& formula) {
        auto pos = *ParseCellName(cell);
        book.SetFormula(sheet, book.sheets[sheet]->CellAt(pos.row, pos.col), formula);
    }

    std::string Get(int sheet, const std::string& cell) {
        auto pos = *ParseCellName(cell);
        const Cell* c = book.sheets[sheet]->FindCell(pos.row, pos.col);
        return c && c->formula ? book.FormulaText(sheet, *c) : "<none>";
    }

    void Edit(int sheet, Axis axis, std::int64_t at, std::int64_t count, bool insert) {
        book.ApplyStructureEdit({sheet, axis, at, count, insert});
    }

    Workbook book;
};

TEST_F(StructureEditTest, RowInsertMovesEveryReferenceAtOrBelowIt) {
    struct Case {
        const char* formula;
        const char* after;
    } cases[] = {
        {"A1+A2", "A1+A2"},                // above the insert
        {"A3+A7", "A4+A8"},                // at and below
        {"SUM(A2:A5)", "SUM(A2:A6)"},      // spanning: grows
        {"SUM(A3:A4)", "SUM(A4:A5)"},      // starting at the insert: moves
        {"$B$3+B$3+$B3", "$B$4+B$4+$B4"},  // absolute forms move too
        {"SUM(B:C)+SUM(1:2)+SUM(2:3)", "SUM(B:C)+SUM(1:2)+SUM(2:4)"},
        {"ACCT(REF(\"B3\",1),\"C\")+B3", "ACCT(REF(\"B3\",1),\"C\")+B4"},  // strings untouched
        {"Other!A5+Sheet1!A5", "Other!A5+Sheet1!A6"},
        {"'Sheet1'!A5+'Other'!A5", "'Sheet1'!A6+'Other'!A5"},
        {"  A5 *  2", "  A6 *  2"},  // spacing kept
    };
    int col = 10;
    for (const Case& c : cases) Put(0, ColumnLetters(col++) + "1", c.formula);
    Put(1, "A1", "Sheet1!A5+A5+'Wow!'!A5");
    Edit(0, Axis::Rows, 3, 1, true);
    col = 10;
    for (const Case& c : cases) EXPECT_EQ(Get(0, ColumnLetters(col++) + "1"), c.after) << c.formula;
    EXPECT_EQ(Get(1, "A1"), "Sheet1!A6+A5+'Wow!'!A5");
}

TEST_F(StructureEditTest, RowDeleteShrinksAreasAndBreaksReferencesIntoIt) {
    struct Case {
        const char* formula;
        const char* after;
    } cases[] = {
        {"A5", "#REF!"},
        {"A4+A6+A7", "A4+#REF!+A5"},
        {"SUM(A4:A8)", "SUM(A4:A6)"},  // spanning: shrinks
        {"SUM(A5:A9)", "SUM(A5:A7)"},  // starting inside: starts after
        {"SUM(A2:A6)", "SUM(A2:A4)"},  // ending inside: ends before
        {"SUM(A5:A6)", "SUM(#REF!)"},  // wholly inside
        {"SUM(Other!A5:A6)", "SUM(Other!A5:A6)"},
        {"SUM(C:D)+\"A5\"", "SUM(C:D)+\"A5\""},
    };
    int col = 10;
    for (const Case& c : cases) Put(0, ColumnLetters(col++) + "1", c.formula);
    Edit(0, Axis::Rows, 5, 2, false);
    col = 10;
    for (const Case& c : cases) EXPECT_EQ(Get(0, ColumnLetters(col++) + "1"), c.after) << c.formula;
}

TEST_F(StructureEditTest, ColumnEditsMoveColumnsAndCarryCellsAlong) {
    Put(0, "A1", "B1+C1+$D$1+SUM(B:C)+SUM(1:3)");
    Put(0, "D2", "A1+Z1");
    Edit(0, Axis::Cols, 2, 1, true);
    EXPECT_EQ(Get(0, "A1"), "C1+D1+$E$1+SUM(C:D)+SUM(1:3)");
    EXPECT_EQ(Get(0, "E2"), "A1+AA1");  // the cell moved from D2 to E2
    EXPECT_EQ(Get(0, "D2"), "<none>");
    Edit(0, Axis::Cols, 3, 1, false);  // deletes C, the old B
    EXPECT_EQ(Get(0, "A1"), "#REF!+C1+$D$1+SUM(C:C)+SUM(1:3)");
    EXPECT_EQ(Get(0, "D2"), "A1+Z1");
}

TEST_F(StructureEditTest, DefinedNamesAndMergedRangesFollow) {
    book.names.push_back(
        DefinedName{"Area", -1, book.MakeFormula("Sheet1!$A$2:$C$9", -1), false, {}});
    book.names.push_back(DefinedName{"Here", 0, book.MakeFormula("\"A5\"", 0), false, {}});
    book.sheets[0]->merges.push_back(BoundArea::Bind(book, 0, 4, 2, 6, 3));
    book.sheets[0]->merges.push_back(BoundArea::Bind(book, 0, 8, 1, 8, 2));
    Edit(0, Axis::Rows, 3, 2, true);
    EXPECT_EQ(book.NameText(book.names[0]), "Sheet1!$A$2:$C$11");
    EXPECT_EQ(book.NameText(book.names[1]), "\"A5\"");
    auto merged = book.sheets[0]->merges[0].Resolve(book, 0);
    EXPECT_EQ(*merged, (std::array<std::int64_t, 4>{6, 2, 8, 3}));
    Edit(0, Axis::Rows, 10, 1, false);  // the one-row merge at row 10 goes away
    EXPECT_EQ(book.sheets[0]->merges.size(), 1u);
    Edit(0, Axis::Cols, 1, 1, false);
    EXPECT_EQ(book.NameText(book.names[0]), "Sheet1!$A$2:$B$10");
}

TEST_F(StructureEditTest, MixedEditsAgreeWithDoingThemOneByOne) {
    // A formula written after some edits is bound to the grid it was written in.
    Put(0, "A1", "B10+SUM(B5:B20)");
    Edit(0, Axis::Rows, 5, 3, true);  // B13, B8:B23
    Put(0, "A2", "B13");
    Edit(0, Axis::Rows, 1, 1, false);  // A1 row removed: B12, B7:B22; A2 -> A1
    EXPECT_EQ(Get(0, "A1"), "B12");
    Edit(0, Axis::Rows, 12, 1, true);
    EXPECT_EQ(Get(0, "A1"), "B13");
    Put(0, "A2", "SUM(B7:B23)");
    Edit(0, Axis::Rows, 8, 2, false);
    EXPECT_EQ(Get(0, "A2"), "SUM(B7:B21)");
}

// Deleted cells give their formulas up, and the formulas written next take
// their place without disturbing the formulas that stay.
TEST_F(StructureEditTest, FormulasOfDeletedCellsMakeRoomForNewOnes) {
    Put(0, "A1", "B1"), Put(0, "A2", "B2*2"), Put(0, "A3", "B3*3"), Put(0, "C2", "A2+B9");
    Edit(0, Axis::Rows, 1, 1, true);   // texts moved without binding
    Edit(0, Axis::Rows, 3, 1, false);  // old row 2 goes
    Put(0, "D1", "A2"), Put(0, "D2", "A3");
    EXPECT_EQ(Get(0, "A2"), "B2");
    EXPECT_EQ(Get(0, "A3"), "B3*3");
    EXPECT_EQ(Get(0, "C3"), "<none>");
    EXPECT_EQ(Get(0, "D1"), "A2");
    EXPECT_EQ(Get(0, "D2"), "A3");
    Edit(0, Axis::Cols, 1, 1, false);  // column A goes: D1 and D2 point at nothing
    Put(0, "E5", "C3");
    EXPECT_EQ(Get(0, "C1"), "#REF!");
    EXPECT_EQ(Get(0, "C2"), "#REF!");
    EXPECT_EQ(Get(0, "E5"), "C3");
    EXPECT_EQ(Get(0, "A2"), "<none>");
}

TEST_F(StructureEditTest, InsertsNeverPushCellsOffTheSheet) {
    book.sheets[0]->CellAt(kMaxRows, 1).kind = Cell::Kind::Number;
    EXPECT_THROW(Edit(0, Axis::Rows, 2, 1, true), Error);
    EXPECT_NE(book.sheets[0]->FindCell(kMaxRows, 1), nullptr);  // unchanged
    Put(1, "A1", "Sheet1!A1048575+Sheet1!B1048576");
    Edit(1, Axis::Rows, 1, 1, true);  // another sheet: Sheet1's references stay
    Edit(0, Axis::Rows, kMaxRows, 1, false);
    Edit(0, Axis::Rows, 1, 1, true);
    EXPECT_EQ(Get(1, "A2"), "Sheet1!A1048576+Sheet1!#REF!");
}

TEST_F(StructureEditTest, ThousandInsertsCostLittleAndLandRight) {
    for (int r = 1; r <= 2000; ++r)
        Put(0, "C" + std::to_string(r),
            "SUM(A" + std::to_string(r) + ":B" + std::to_string(r) + ")");
    for (int i = 0; i < 1000; ++i) Edit(0, Axis::Rows, 1000, 1, true);
    EXPECT_EQ(Get(0, "C999"), "SUM(A999:B999)");
    EXPECT_EQ(Get(0, "C1999"), "<none>");
    EXPECT_EQ(Get(0, "C2000"), "SUM(A2000:B2000)");
    EXPECT_EQ(Get(0, "C3000"), "SUM(A3000:B3000)");
}

}  // namespace
}  // namespace qrv::sheet
