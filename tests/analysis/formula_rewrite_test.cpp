/*
 * Tests the functions that find the report calls ACCT, ACCTGROUP and ACCTCASH in formula text and
 * rewrite their arguments. FindReportCalls splits each complete call into arguments, keeping
 * nested parentheses and quoted commas inside one argument. RewriteFormulaPeriods sets the year
 * and the first and last period, filling missing arguments with empty strings.
 * RewriteFormulaForBase also sets the figure kind for a comparison base and leaves cash-flow calls
 * as written.
 */
#include "analysis/formula_rewrite.h"

#include <gtest/gtest.h>

namespace qrv::analysis {
namespace {

TEST(FindReportCalls, ReadsCallsWholeWithNestedArguments) {
    struct Case {
        const char* formula;
        std::vector<std::vector<std::string>> args;
    } cases[] = {
        {"=ACCT(\"1001\",\"Y\",\"\",0,0,0,\"\")",
         {{"\"1001\"", "\"Y\"", "\"\"", "0", "0", "0", "\"\""}}},
        {"=ACCT(REF(\"B2\",1)&\"|客户|01\",\"Y\",\"\",0,0,0,\"\")",
         {{"REF(\"B2\",1)&\"|客户|01\"", "\"Y\"", "\"\"", "0", "0", "0", "\"\""}}},
        {"=acctgroup(LEFT(\"1001\",100),REF(\"D1\",2))", {{"LEFT(\"1001\",100)", "REF(\"D1\",2)"}}},
        {"=ACCT(\"a,b)\", \"Y\" )", {{"\"a,b)\"", " \"Y\" "}}},
        {"=ACCT()", {{""}}},
        {"=ROUND(ACCT(\"1\"),2)+ACCTCASH(\"01\")", {{"\"1\""}, {"\"01\""}}},
    };
    // Arguments are kept as typed, blanks included, and an empty call has one empty argument.
    // Calls nested in other functions are listed in order of appearance, each with its own
    // arguments.
    for (const auto& c : cases) {
        auto calls = FindReportCalls(c.formula);
        ASSERT_EQ(calls.size(), c.args.size()) << c.formula;
        for (std::size_t i = 0; i < calls.size(); ++i)
            EXPECT_EQ(calls[i].args, c.args[i]) << c.formula;
    }
}

TEST(FindReportCalls, IgnoresOtherNamesStringsAndUnclosedCalls) {
    for (const char* formula :
         {"=MYACCT(1)", "=ACCT_X(1)", "=\"ACCT(1)\"", "='ACCT(x'!A1", "=ACCT(\"1\"", "=ACCT + 1",
          "=SUM(B2:B8)", "=ACCT(ACCT(\"1\")", "=ACCT(\"1\"+ACCTCASH(\"01\")"})
        EXPECT_TRUE(FindReportCalls(formula).empty()) << formula;
}

TEST(ContainsOutsideStrings, SkipsStringLiterals) {
    // Matching ignores case and skips text inside double quotes, even a lone parenthesis.
    EXPECT_TRUE(ContainsOutsideStrings("=sum(B2:B3)", "SUM"));
    EXPECT_FALSE(ContainsOutsideStrings("=ACCT(\"SUM\")", "SUM"));
    EXPECT_FALSE(ContainsOutsideStrings("=\"(\"", "("));
}

TEST(RewriteFormulaPeriods, SetsYearAndPeriodsOfEveryReportCall) {
    // Every case writes year 2001 and periods 1 to 3 into the fourth to sixth arguments.
    const PeriodTriple p{2001, 1, 3};
    struct Case {
        const char* formula;
        const char* expected;
    } cases[] = {
        {"=ACCT(\"1001\",\"Y\",\"\",2000,5,5,\"\")", "=ACCT(\"1001\",\"Y\",\"\",2001,1,3,\"\")"},
        {"=ACCT(\"1001\")", "=ACCT(\"1001\",\"\",\"\",2001,1,3,\"\")"},
        {"=ACCT(\"1001\",\"JF\")", "=ACCT(\"1001\",\"JF\",\"\",2001,1,3,\"\")"},
        {"=ACCT(\"1001\",,\"USD\",0)", "=ACCT(\"1001\",\"\",\"USD\",2001,1,3,\"\")"},
        {"=ACCT(\"1\",\"Y\",\"\",0,0,0,\"\")+ACCTGROUP(\"2\",\"Y\",\"\",0,0,0,\"G1\")-ACCTCASH("
         "\"01\",\"Y\",\"\",0,0,0,\"\")",
         "=ACCT(\"1\",\"Y\",\"\",2001,1,3,\"\")+ACCTGROUP(\"2\",\"Y\",\"\",2001,1,3,\"G1\")-"
         "ACCTCASH(\"01\",\"Y\",\"\",2001,1,3,\"\")"},
        {"=ACCT(\"1001\",\"Y\",\"\",0,0,0,\"\")/1000",
         "=ACCT(\"1001\",\"Y\",\"\",2001,1,3,\"\")/1000"},
        {"  =acct(\"1001\",\"Y\",\"\",0,0,0,\"账套2\") ",
         "=acct(\"1001\",\"Y\",\"\",2001,1,3,\"账套2\")"},
        // arguments holding parentheses are kept whole
        {"=ACCT(REF(\"B2\",1)&\"|客户|01\",\"Y\",\"\",0,0,0,\"\")",
         "=ACCT(REF(\"B2\",1)&\"|客户|01\",\"Y\",\"\",2001,1,3,\"\")"},
        {"=ACCT(LEFT(\"1001\",100),\"Y\",\"\",0,0,0,\"\")",
         "=ACCT(LEFT(\"1001\",100),\"Y\",\"\",2001,1,3,\"\")"},
        {"=ACCTGROUP(\"1001\",REF(\"D1\",2),REF(\"D2\",2),REF(\"D3\",2),REF(\"D4\",2),REF(\"D5\",2)"
         ",REF(\"D6\",2))",
         "=ACCTGROUP(\"1001\",REF(\"D1\",2),REF(\"D2\",2),2001,1,3,REF(\"D6\",2))"},
        // calls inside other functions and around blanks are found too
        {"=ROUND(ACCT(\"1\",\"Y\",\"\",0,0,0,\"\"),2) + ACCT(\"2\")",
         "=ROUND(ACCT(\"1\",\"Y\",\"\",2001,1,3,\"\"),2) + ACCT(\"2\",\"\",\"\",2001,1,3,\"\")"},
        // arguments past the seventh are kept after it
        {"=ACCT(\"1\",\"Y\",\"\",0,0,0,\"\",9)", "=ACCT(\"1\",\"Y\",\"\",2001,1,3,\"\",9)"},
        {"=SUM(C2:C8)", "=SUM(C2:C8)"},
        {"=C5+C6", "=C5+C6"},
        {"=\"ACCT(1)\"", "=\"ACCT(1)\""},
    };
    // Short calls are padded to seven arguments with "", and an empty slot becomes "". Arguments
    // past the seventh stay after it. Blanks around the formula are dropped and the function name
    // keeps its case. In the ACCTGROUP case, the REF arguments in slots four to six are replaced.
    for (const auto& c : cases)
        EXPECT_EQ(RewriteFormulaPeriods(c.formula, p), c.expected) << c.formula;
}

TEST(RewriteFormulaForBase, WritesTheBaseFigureOfEachKind) {
    // YearStart writes C with periods 1 to 1 of the given year. HighestBudget writes BG and
    // LowestBudget writes BD, both with the given periods. GivenPeriod keeps the figure and takes
    // the given year and periods.
    const std::string acct = "=ACCT(\"1001\",\"Y\",\"\",2001,3,3,\"\")";
    struct Case {
        std::string formula;
        BaseKind kind;
        PeriodTriple periods;
        const char* expected;
    } cases[] = {
        {acct, BaseKind::YearStart, {2001, 3, 3}, "=ACCT(\"1001\",\"C\",\"\",2001,1,1,\"\")"},
        {acct, BaseKind::HighestBudget, {2001, 3, 3}, "=ACCT(\"1001\",\"BG\",\"\",2001,3,3,\"\")"},
        {acct, BaseKind::LowestBudget, {2001, 4, 6}, "=ACCT(\"1001\",\"BD\",\"\",2001,4,6,\"\")"},
        {acct, BaseKind::GivenPeriod, {2000, 3, 3}, "=ACCT(\"1001\",\"Y\",\"\",2000,3,3,\"\")"},
        {acct, BaseKind::GivenPeriod, {2000, 1, 12}, "=ACCT(\"1001\",\"Y\",\"\",2000,1,12,\"\")"},
        {"=ACCTGROUP(\"1001\")",
         BaseKind::HighestBudget,
         {2001, 1, 1},
         "=ACCTGROUP(\"1001\",\"BG\",\"\",2001,1,1,\"\")"},
        {"=ACCT(REF(\"B2\",1),REF(\"D1\",1),\"\",0,0,0,\"\")",
         BaseKind::YearStart,
         {2001, 5, 5},
         "=ACCT(REF(\"B2\",1),\"C\",\"\",2001,1,1,\"\")"},
        // cash flows have no opening balance or budget: kept as written
        {"=ACCTCASH(\"01\",\"Y\",\"\",2001,3,3,\"\")",
         BaseKind::YearStart,
         {2001, 3, 3},
         "=ACCTCASH(\"01\",\"Y\",\"\",2001,3,3,\"\")"},
        {"=ACCT(\"1\",\"Y\",\"\",2001,3,3,\"\")+ACCTCASH(\"01\",\"Y\", \"\" ,2001,3,3,\"\")/1000",
         BaseKind::LowestBudget,
         {2001, 3, 3},
         "=ACCT(\"1\",\"BD\",\"\",2001,3,3,\"\")+ACCTCASH(\"01\",\"Y\", \"\" ,2001,3,3,\"\")/1000"},
        {"", BaseKind::YearStart, {2001, 3, 3}, ""},
        {"=SUM(D2:D8)", BaseKind::YearStart, {2001, 3, 3}, "=SUM(D2:D8)"},
    };
    // The second argument is replaced even when it is a REF call. In a mixed formula only the ACCT
    // part changes, and the ACCTCASH part keeps its odd spacing. Empty text and a SUM formula come
    // back unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(RewriteFormulaForBase(c.formula, c.kind, c.periods), c.expected) << c.formula;
}

}  // namespace
}  // namespace qrv::analysis
