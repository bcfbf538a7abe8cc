/*
 * Tests moving the column letters of cell references in formula text by a signed count.
 * ShiftColumnLetters moves each reference outside string literals, keeps $ marks and sheet
 * prefixes, and turns a reference pushed off either edge into #REF!. ShiftFormulaColumns shifts
 * plain reference arithmetic and SUM totals but keeps, in these cases, formulas using ACCT or
 * ROUND as written.
 */
#include "analysis/column_shift.h"

#include <gtest/gtest.h>

namespace qrv::analysis {
namespace {

TEST(ShiftColumnLetters, MovesEveryReferenceOutsideStrings) {
    struct Case {
        const char* text;
        long shift;
        const char* expected;
    } cases[] = {
        {"=C5+C6", 1, "=D5+D6"},
        {"=C5+C6", -1, "=B5+B6"},
        {"=Z3", 1, "=AA3"},
        {"=AZ3*2", 1, "=BA3*2"},
        {"=AA3", -1, "=Z3"},
        {"=ZZ1", 1, "=AAA1"},
        {"=B2", 30, "=AF2"},
        {"=$C$5+C$6", 2, "=$E$5+E$6"},
        {"=SUM(C2:C8)+SUM(E2:E8)", 1, "=SUM(D2:D8)+SUM(F2:F8)"},
        {"=SUM(C:C)", -1, "=SUM(B:B)"},
        {"=SUM(2:8)", 1, "=SUM(2:8)"},
        {"=Other!C5+'My Sheet'!C5", 1, "=Other!D5+'My Sheet'!D5"},
        {"=A5", -1, "=#REF!"},
        {"=XFD1", 1, "=#REF!"},
        {"=ACCT(REF(\"B3\",1))+B3", 1, "=ACCT(REF(\"B3\",1))+C3"},
        {"=LOG10(C5)", 1, "=LOG10(D5)"},
        {"", 1, ""},
        {"=C5", 0, "=C5"},
    };
    // LOG10 is untouched, so a function name ending in digits is not read as a reference.
    // Whole-column C:C shifts but row-only 2:8 does not. A5 moved left and XFD1 moved right both
    // leave the sheet.
    for (const auto& c : cases)
        EXPECT_EQ(ShiftColumnLetters(c.text, c.shift), c.expected) << c.text;
}

TEST(ShiftFormulaColumns, ShiftsPlainFormulasAndTotalsOnly) {
    struct Case {
        const char* formula;
        long shift;
        const char* expected;
    } cases[] = {
        {"=SUM(C2:C8)", 1, "=SUM(D2:D8)"},
        {"=SUM(D2:D8)", -1, "=SUM(C2:C8)"},
        {"=sum(D2:D3)+sum(D5:D8)", -1, "=sum(C2:C3)+sum(C5:C8)"},
        {"=C5+C6", 1, "=D5+D6"},
        {"=ACCT(\"1001\",\"Y\",\"\",2001,4,4,\"\")", 1, "=ACCT(\"1001\",\"Y\",\"\",2001,4,4,\"\")"},
        {"=ROUND(C5,2)", 1, "=ROUND(C5,2)"},
        {"=ACCT(B3,\"SUM\")", 1, "=ACCT(B3,\"SUM\")"},
        {"", -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShiftFormulaColumns(c.formula, c.shift), c.expected) << c.formula;
}

}  // namespace
}  // namespace qrv::analysis
