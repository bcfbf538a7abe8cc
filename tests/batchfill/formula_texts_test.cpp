// The texts a fill writes into formulas: the eleven forms of the first
// argument, its quoting, and the tail of arguments 2 to 7.
#include <gtest/gtest.h>

#include "batchfill/cell_checks.h"
#include "batchfill/formula_tail.h"
#include "batchfill/func_arg.h"

namespace qrv::batchfill {
namespace {

TEST(FuncArg, EachFormReadsAsTheReportEvaluatesIt) {
    // The parts are, in order: account code, item code, item class, then the cells of the account,
    // the item and the class. The outputs below show this, for example "1001|K1|002" for
    // account|class|item.
    const FuncArgParts p{"1001", "002", "K1", "REF(\"B3\",1)", "REF(\"C3\",1)", "REF(\"D3\",1)"};
    struct Case {
        FuncArgForm form;
        const char* text;
        bool expression;
    };
    // Constant forms give plain text that is quoted later. Cell forms join REF pieces and quoted
    // literals with "&". Forms that start with a constant account wrap "code|" in LEFT(...,100) so
    // the whole argument is an expression.
    const Case cases[] = {
        {FuncArgForm::kAccount, "1001", false},
        {FuncArgForm::kAccountItem, "1001|K1|002", false},
        {FuncArgForm::kCash, "1001", false},
        {FuncArgForm::kCellAccount, "REF(\"B3\",1)", true},
        {FuncArgForm::kCellAccountItem, "REF(\"B3\",1)&\"|K1|002\"", true},
        {FuncArgForm::kCellAccountCellClass, "REF(\"B3\",1)&\"|\"&REF(\"D3\",1)&\"|002\"", true},
        {FuncArgForm::kCellAccountCellItem, "REF(\"B3\",1)&\"|K1|\"&REF(\"C3\",1)", true},
        {FuncArgForm::kAllCells, "REF(\"B3\",1)&\"|\"&REF(\"D3\",1)&\"|\"&REF(\"C3\",1)", true},
        {FuncArgForm::kAccountCellClass, "LEFT(\"1001|\",100)&REF(\"D3\",1)&\"|002\"", true},
        {FuncArgForm::kAccountCellItem, "LEFT(\"1001|\",100)&\"K1|\"&REF(\"C3\",1)", true},
        {FuncArgForm::kAccountCellItemCellClass,
         "LEFT(\"1001|\",100)&REF(\"D3\",1)&\"|\"&REF(\"C3\",1)", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildFuncArg(c.form, p), c.text) << static_cast<int>(c.form);
        EXPECT_EQ(IsExpressionForm(c.form), c.expression) << static_cast<int>(c.form);
    }
}

TEST(FuncArg, QuotingFollowsHowTheRowWasMadeNotItsLetters) {
    // A code holding the letters LEFT is a plain code and stays quoted.
    EXPECT_EQ(FormulaArgument("LEFT01", false), "\"LEFT01\"");
    EXPECT_EQ(FormulaArgument("1001|客户|01", false), "\"1001|客户|01\"");
    EXPECT_EQ(FormulaArgument("REF(\"B2\",1)&\"|客户|01\"", true), "REF(\"B2\",1)&\"|客户|01\"");
}

TEST(FormulaTail, ConstantsAndCells) {
    TailInput defaults;
    // With defaults the tail is the quoted type, an empty currency, year 0, periods 0 and 0, and
    // an empty source.
    EXPECT_EQ(FormulaTail(defaults, "Y"), "\"Y\",\"\",0,0,0,\"\")");

    TailInput relative;
    relative.currency.constant = "USD";
    relative.year.constant = -1;
    relative.start_period.constant = -1;
    relative.end_period.constant = 12;
    relative.source.constant = "分公司账套";
    EXPECT_EQ(FormulaTail(relative, "JF"), "\"JF\",\"USD\",-1,-1,12,\"分公司账套\")");

    TailInput cells;
    cells.sheet_index = 2;
    cells.type_cell = "D1";
    cells.currency.cell = "D2";
    cells.year.cell = "D3";
    cells.start_period.cell = "D4";
    cells.end_period.cell = "D5";
    cells.source.cell = "b6";  // as typed: the case is kept
    // Once the type comes from a cell, the "Y" passed in is not used. Every argument becomes
    // REF(cell, sheet index), with the cell text kept as typed.
    EXPECT_EQ(FormulaTail(cells, "Y"),
              "REF(\"D1\",2),REF(\"D2\",2),REF(\"D3\",2),REF(\"D4\",2),REF(\"D5\",2),"
              "REF(\"b6\",2))");
}

TEST(FormulaTail, CodesOfTheChoiceEntries) {
    struct Case {
        const char* entry;
        const char* currency;
        const char* organisation;
    };
    // CurrencyCode takes the text before the first blank and upper-cases it, and gives "" when
    // there is no blank. OrganisationCode takes the same text as typed, or the whole entry when
    // there is no blank.
    const Case cases[] = {
        {"RMB  人民币", "RMB", "RMB"},
        {"usd  美元", "USD", "usd"},
        {"RMB", "", "RMB"},  // no blank: no currency code
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurrencyCode(c.entry), c.currency) << c.entry;
        EXPECT_EQ(OrganisationCode(c.entry), c.organisation) << c.entry;
    }
}

TEST(CellChecks, CellNames) {
    // A good name is one or two letters in either case followed by one to five digits, with outer
    // blanks ignored. So three letters, six digits, inner blanks or a missing part all fail.
    for (const char* good : {"B3", " b3 ", "AA10", "B99999", "zz1"}) EXPECT_TRUE(IsCellName(good));
    for (const char* bad : {"", " ", "ABC1", "1B", "B3C", "B123456", "B 3", "B", "3", "B-3"})
        EXPECT_FALSE(IsCellName(bad)) << bad;
    // CellRef keeps the text exactly as given, blanks included.
    EXPECT_EQ(CellRef(" b3", 1), "REF(\" b3\",1)");
}

}  // namespace
}  // namespace qrv::batchfill
