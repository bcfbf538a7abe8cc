// The report function of the fill and the data-type grid: choosing a function
// rebuilds the grid with its table and shows the lists that function fills
// from; OK collects the ticked types.
#include "batchfill/data_types.h"
#include "batchfill/frm_batch_fill_cell.h"
#include "services/translate.h"

namespace qrv::batchfill {
namespace {

// The row of "Y", ticked when a table is built.
int DefaultRow(const std::string& function) { return DataTypeRow(function, kDefaultTypeCode); }

}  // namespace

void FrmBatchFillCell::cmbFormula_Click() {
    ResetTypeGrid();
    const std::string function = cmbFormula().Text();
    const bool cash = function == kCashFunction;
    const bool group = function == "ACCTGROUP";
    C("lblGroup").visible = group;
    cmbGroup().visible = group;
    C("lblDsn").visible = !group;
    CmbDsn().visible = !group;
    lvwCash().visible = cash;
    lvwAcct().visible = !cash;
    lvwItem().visible = !cash;
    Check("chkAcct").caption = TransText(cash ? "单元格指定项目：" : "单元格指定科目：");
    C<forms::Label>("lblAcct").caption = TransText(cash ? "现金流量项目：" : "科目：");
    for (const char* name :
         {"lblClass", "cbItemClass", "chkItem", "txtItem", "chkItemClass", "txtItemClass"})
        C(name).visible = !cash;
}

void FrmBatchFillCell::FillTypeGrid() { BuildTypeTable(false); }

void FrmBatchFillCell::ResetTypeGrid() {
    XWFlag().SetGridSize(0, 0);
    BuildTypeTable(cmbFormula().Text() == kCashFunction);
}

// A header row, a tick-box column of codes and a read-only column of
// captions; the user's ticks are dropped and "Y" is ticked.
void FrmBatchFillCell::BuildTypeTable(bool cash) {
    forms::Grid& grid = XWFlag();
    const std::span<const DataType> types = cash ? CashDataTypes() : MainDataTypes();
    grid.SetGridSize(kFirstTypeRow + static_cast<int>(types.size()) - 1, 2);
    grid.Cell(0, 1).kind = forms::CellKind::kCheck;
    grid.Cell(0, 2).kind = forms::CellKind::kText;
    grid.Cell(1, 1).kind = forms::CellKind::kText;
    grid.Cell(1, 1).text = TransText("取数标志");
    grid.Cell(1, 2).text = TransText("取数标志说明");
    grid.SetColumnWidth(1, grid.width / 4.0);
    grid.SetColumnWidth(2, grid.width * 7 / 10.0);
    grid.Cell(0, 2).locked = true;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const int row = kFirstTypeRow + static_cast<int>(i);
        grid.Cell(row, 1).text = types[i].code;
        grid.Cell(row, 2).text = TransText(types[i].caption);
    }
    grid.Cell(DefaultRow(cash ? kCashFunction : "ACCT"), 1).checked = true;
}

void FrmBatchFillCell::CollectDataTypes() {
    mcolDataTypes.clear();
    const forms::Grid& grid = XWFlag();
    const int last = kFirstTypeRow + static_cast<int>(DataTypesFor(cmbFormula().Text()).size()) - 1;
    for (int row = kFirstTypeRow; row <= last && row <= grid.Rows(); ++row)
        if (grid.Ticked(row, 1))
            mcolDataTypes.push_back(grid.Cell(row, 1).text + "," + grid.Cell(row, 2).text);
}

}  // namespace qrv::batchfill
