/*
 * Builds the demo's sample workbook in a fresh spreadsheet control and returns the book's content.
 * The first sheet gets a title row, then one line per account holding its code, its name indented
 * by level and one ACCT formula for each data type, then a totals line of SUM formulas.
 */
#include "cli/sample_report.h"

#include <string>

#include "sheet/xws_control.h"

namespace qrv::cli {
namespace {

struct SampleAccount {
    const char* code;
    const char* name;
    int level;
};

constexpr SampleAccount kAccounts[] = {
    {"1001", "库存现金", 0},    {"1002", "银行存款", 0}, {"1002.01", "工商银行", 1},
    {"1002.02", "建设银行", 1}, {"1122", "应收账款", 0},
};

// The data types of the sample's columns: opening balance, debit, credit, closing balance.
constexpr const char* kTypes[][2] = {
    {"C", "期初余额"}, {"JF", "借方发生额"}, {"DF", "贷方发生额"}, {"Y", "期末余额"}};

}  // namespace

Variant MakeSampleReport() {
    sheet::XwsControl control;
    auto sheet = control.SheetList().Item(1);
    // Row 1 holds the column titles, as the analysis expects; one line per account follows.
    sheet->Cells(1, 1)->SetCellValue(Variant("科目代码"));
    sheet->Cells(1, 2)->SetCellValue(Variant("科目名称"));
    long col = 3;
    for (const auto& type : kTypes) sheet->Cells(1, col++)->SetCellValue(Variant(type[1]));
    long row = 2;
    // Accounts start at row 2, under the titles. After the loop, row is one past the last account,
    // which is where the totals go.
    for (const SampleAccount& account : kAccounts) {
        auto code = sheet->Cells(row, 1);
        code->SetCellValue(Variant(std::string("'") + account.code));
        code->SetHorizontalAlignment("Left");
        sheet->Cells(row, 2)->SetCellValue(
            Variant(std::string(account.level * 2, ' ') + account.name));
        col = 3;
        for (const auto& type : kTypes) {
            auto cell = sheet->Cells(row, col++);
            // For account 1001 and type C this writes =ACCT("1001","C","",0,0,0,"").
            cell->SetFormula(std::string("=ACCT(\"") + account.code + "\",\"" + type[0] +
                             "\",\"\",0,0,0,\"\")");
            cell->SetNumberFormat("#,##0.00");
            cell->SetHorizontalAlignment("Right");
        }
        ++row;
    }
    sheet->Cells(row, 2)->SetCellValue(Variant("合计"));
    // With four types the loop covers columns 3 to 6, letters C to F. After five accounts row is
    // 7, so column C gets =SUM(C2:C6).
    for (col = 3; col < 3 + static_cast<long>(std::size(kTypes)); ++col) {
        std::string letter(1, static_cast<char>('A' + col - 1));
        sheet->Cells(row, col)->SetFormula("=SUM(" + letter + "2:" + letter +
                                           std::to_string(row - 1) + ")");
        sheet->Cells(row, col)->SetNumberFormat("#,##0.00");
    }
    sheet->Cells(1, 2)->EntireColumn()->SetColumnWidth(Variant(16.0));
    return control.BookContent();
}

}  // namespace qrv::cli
