/*
 * Tests FindReferences, which finds cell, area, whole-row and whole-column references in formula
 * text, and SheetPrefix, which spells a sheet name for use before a reference. Spans cuts each
 * RefSpan's offset and length back out of the formula, so expected references are written exactly
 * as they appear.
 */
#include "sheet/formula_lexer.h"

#include <gtest/gtest.h>

namespace qrv::sheet {
namespace {

// The references found in a formula, spelled as they stand in the text.
std::vector<std::string> Spans(const std::string& formula) {
    std::vector<std::string> out;
    for (const RefSpan& r : FindReferences(formula))
        out.push_back(formula.substr(r.offset, r.length));
    return out;
}

TEST(FormulaLexer, FindsEveryKindOfReferenceAndNothingElse) {
    struct Case {
        const char* formula;
        std::vector<std::string> refs;
    } cases[] = {
        {"=A1+B2", {"A1", "B2"}},
        {"=SUM($A$1:B$5)*$C3", {"$A$1:B$5", "$C3"}},
        {"=Sheet2!A1+'My Sheet'!B2:C3", {"Sheet2!A1", "'My Sheet'!B2:C3"}},
        {"='It''s'!A1", {"'It''s'!A1"}},
        {"=SUM(B:D)+SUM(3:5)+SUM($A:$A)", {"B:D", "3:5", "$A:$A"}},
        {"=ACCT(\"1001\",\"C\",\"\",0,0,0,\"\")", {}},
        {"=ACCT(REF(\"B3\",1),\"C\",\"\",0,0,0,\"\")+B3", {"B3"}},
        {"=\"say \"\"A1\"\"\"&A2", {"A2"}},
        {"=LOG10(A1)+ATAN2(1,2)", {"A1"}},
        {"=K3P+A1_x+_A1+A1.B", {}},
        {"=1.5E3+2E10+A1", {"A1"}},
        {"=XFD1048576+XFE1+A1048577+A0", {"XFD1048576"}},
        {"=#REF!+A1", {"A1"}},
        {"=Table1[Col1]+Table1[[#This Row],[A1]]", {}},
        {"=[1]Sheet1!A1", {"[1]Sheet1!A1"}},
        {"='Sheet A1'!Total", {}},
        {"=IF(a1>0,b2,c3)", {"a1", "b2", "c3"}},
    };
    // The cases show what must not match: text inside string literals, function names such as
    // LOG10, names joined to letters, digits or underscores, exponents, columns past XFD, rows
    // past 1048576 or row 0, table references and a defined name after a sheet.
    for (const Case& c : cases) EXPECT_EQ(Spans(c.formula), c.refs) << c.formula;
}

TEST(FormulaLexer, ParsesTheEndsOfEachReference) {
    auto refs = FindReferences("=Sheet2!$B$3:D7+'a b'!C:E+2:$9");
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[0].sheet, "Sheet2");
    EXPECT_EQ(refs[0].kind, RefKind::Area);
    EXPECT_EQ(refs[0].first, (RefEnd{3, 2, true, true}));
    EXPECT_EQ(refs[0].last, (RefEnd{7, 4, false, false}));
    EXPECT_EQ(refs[1].sheet, "a b");
    EXPECT_EQ(refs[1].kind, RefKind::Columns);
    // Columns count from 1, so E is 5.
    EXPECT_EQ(refs[1].last.col, 5);
    EXPECT_EQ(refs[2].kind, RefKind::Rows);
    EXPECT_EQ(refs[2].last, (RefEnd{9, 0, true, false}));
    EXPECT_TRUE(FindReferences("=[1]Sheet1!A1")[0].external);
}

TEST(FormulaLexer, QuotesSheetNamesOnlyWhenNeeded) {
    EXPECT_EQ(SheetPrefix("Sheet1"), "Sheet1!");
    EXPECT_EQ(SheetPrefix("报表"), "报表!");
    EXPECT_EQ(SheetPrefix("My Sheet"), "'My Sheet'!");
    EXPECT_EQ(SheetPrefix("It's"), "'It''s'!");
    // Quotes are added when the name could be read as a reference, starts with a digit, or holds a
    // space or apostrophe, and apostrophes are doubled. Non-ASCII letters alone need none.
    EXPECT_EQ(SheetPrefix("A1"), "'A1'!");
    EXPECT_EQ(SheetPrefix("2020"), "'2020'!");
}

}  // namespace
}  // namespace qrv::sheet
