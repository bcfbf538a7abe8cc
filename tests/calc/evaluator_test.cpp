#include "calc/evaluator.h"

#include <gtest/gtest.h>

#include "calc/calc_fixture.h"

namespace qrv::calc {
namespace {

using testing::Put;
using testing::Shown;

struct Case {
    const char* formula;
    const char* shown;
};

// Constants on the first sheet: A1 2, A2 3, A3 "ab", A4 empty; on "Data": B1 10.
constexpr Case kCases[] = {
    {"=1+2*3", "7"},
    {"=(1+2)*3", "9"},
    {"=2^3^2", "64"},  // left to right, as spreadsheets do
    {"=-A1+A2", "1"},
    {"=-2^2", "4"},  // unary minus binds tighter than ^
    {"=50%", "0.5"},
    {"=A1/A2*3", "2"},
    {"=A1&\"-\"&A3", "2-ab"},
    {"=\"say \"\"hi\"\"\"", "say \"hi\""},
    {"=A1=2", "TRUE"},
    {"=A1<>2", "FALSE"},
    {"=A1<=A2", "TRUE"},
    {"=A3>A2", "TRUE"},  // texts sort after numbers
    {"=\"AB\"=A3", "TRUE"},
    {"=A4+1", "1"},
    {"=Data!B1*2", "20"},
    {"='Data'!B1+A1", "12"},
    {"=SUM(A1:A4,Data!B1,1)", "16"},
    {"=sum(A1,A2)", "5"},
    {"=Sum(A1:A3)", "5"},  // a text in a range is skipped
    {"=MIN(A1:A2,-1)", "-1"},
    {"=MAX(A1:A2)", "3"},
    {"=AVERAGE(A1:A2)", "2.5"},
    {"=AVERAGE(A4)", "#DIV/0!"},
    {"=ROUND(2.345,2)", "2.35"},
    {"=ROUND(-2.5,0)", "-3"},
    {"=ROUND(1234,-2)", "1200"},
    {"=ABS(-A2)", "3"},
    {"=IF(A1>1,\"big\",\"small\")", "big"},
    {"=IF(A1>5,1/0,7)", "7"},  // the branch not taken is not calculated
    {"=IF(0,1)", "FALSE"},
    {"=REF(\"A2\",1)+REF(\"B1\",2)", "13"},
    {"=REF(\"A2\",3)", "#REF!"},
    {"=1/0", "#DIV/0!"},
    {"=SUM(1,1/0)+1", "#DIV/0!"},
    {"=A3+1", "#VALUE!"},
    {"=ABS(A3)", "#VALUE!"},
    {"=nosuch(1)", "#NAME?"},
    {"=unknown_name+1", "#NAME?"},
    {"=Nowhere!A1", "#REF!"},
    {"=#REF!+1", "#REF!"},
    {"=ACCT(\"1001\",\"Y\",\"\",0,0,0,\"\")", "#NAME?"},  // no ledger
    {"=C1+1", "5"},                                       // a formula that comes later
    {"=1+", "#VALUE!"},
};

// Plain formulas with the values LibreOffice calculated for them on the same
// cells (saved by openpyxl, recalculated by soffice --headless --convert-to
// xlsx, read back), typed in here. LibreOffice and calc part on two that stay
// out: A1&TRUE (LibreOffice "21", calc "2TRUE" as Excel) and AVERAGE with a
// number typed as text (LibreOffice #VALUE!, calc counts it as Excel does);
// every case of kCases but REF, an unknown sheet and "=1+" agrees as well.
constexpr Case kLibreOffice[] = {
    {"=\"10\"+1", "11"},           {"=TRUE+1", "2"},
    {"=IF(\"x\",1,2)", "#VALUE!"}, {"=SUM(Data!B1:B2)", "10"},
    {"=1/0*0", "#DIV/0!"},         {"=MAX(A3)", "0"},
    {"=\"a\"<\"B\"", "TRUE"},      {"=5%*2", "0.1"},
    {"=2^0.5", "1.414213562"},     {"=-A3", "#VALUE!"},
    {"=ABS(\"-3\")", "3"},         {"=ROUND(2.5,0)", "3"},
    {"=MIN(A1,\"x\")", "#VALUE!"}, {"=IF(A1,A2,A3)&\"!\"", "3!"},
    {"=Data!B1/Data!B1-1", "0"},   {"=SUM(A1:A2)*AVERAGE(A1:A2)", "12.5"},
    {"=1E3+0.5", "1000.5"},        {"=(A1>A2)+(A1<A2)*10", "10"},
};

class EvaluatorTest : public ::testing::Test {
  protected:
    EvaluatorTest() {
        book.AddSheet("Report");
        book.AddSheet("Data");
        Put(book, 0, "A1", "2");
        Put(book, 0, "A2", "3");
        Put(book, 0, "A3", "ab");
        Put(book, 1, "B1", "10");
        Put(book, 0, "C1", "=A1*A1");
    }
    sheet::Workbook book;
};

TEST_F(EvaluatorTest, OperatorsAndFunctions) {
    for (std::size_t i = 0; i < std::size(kCases); ++i)
        Put(book, 0, "B" + std::to_string(i + 1), kCases[i].formula);
    CalculateWorkbook(book, 0, nullptr);
    for (std::size_t i = 0; i < std::size(kCases); ++i)
        EXPECT_EQ(Shown(book, 0, "B" + std::to_string(i + 1)), kCases[i].shown)
            << kCases[i].formula;
}

TEST_F(EvaluatorTest, AsLibreOfficeCalculates) {
    for (std::size_t i = 0; i < std::size(kLibreOffice); ++i)
        Put(book, 0, "B" + std::to_string(i + 1), kLibreOffice[i].formula);
    CalculateWorkbook(book, 0, nullptr);
    for (std::size_t i = 0; i < std::size(kLibreOffice); ++i)
        EXPECT_EQ(Shown(book, 0, "B" + std::to_string(i + 1)), kLibreOffice[i].shown)
            << kLibreOffice[i].formula;
}

TEST_F(EvaluatorTest, CyclesGiveAnErrorAndOtherCellsStillCalculate) {
    Put(book, 0, "D1", "=D2+1");
    Put(book, 0, "D2", "=D1+1");
    Put(book, 0, "D3", "=D3");
    Put(book, 0, "D4", "=A1+1");
    CalcResult r = CalculateWorkbook(book, 0, nullptr);
    EXPECT_EQ(Shown(book, 0, "D1"), "#REF!");
    EXPECT_EQ(Shown(book, 0, "D2"), "#REF!");
    EXPECT_EQ(Shown(book, 0, "D3"), "#REF!");
    EXPECT_EQ(Shown(book, 0, "D4"), "3");
    EXPECT_EQ(r.formulas, 5);
}

TEST_F(EvaluatorTest, OneSheetCalculatesWhatItRefersTo) {
    Put(book, 1, "B2", "=B1+1");
    Put(book, 1, "B3", "=1/0");
    Put(book, 0, "D1", "=Data!B2*2");
    CalculateWorkbook(book, 1, nullptr);
    EXPECT_EQ(Shown(book, 0, "D1"), "22");
    EXPECT_EQ(Shown(book, 1, "B2"), "11");
    EXPECT_EQ(Shown(book, 1, "B3"), "");  // not on the sheet calculated nor referred to
}

}  // namespace
}  // namespace qrv::calc
