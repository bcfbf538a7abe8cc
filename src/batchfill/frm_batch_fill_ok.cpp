// OK of the batch-fill dialog: the checks, the formula texts, and the fill of
// the generated items (batch-definition page) or of the query's rows (SQL
// page), recorded in the sheet.
#include "analysis/cell_names.h"
#include "batchfill/cell_checks.h"
#include "batchfill/frm_batch_fill_cell.h"
#include "forms/progress.h"
#include "forms/wait_cursor.h"
#include "platform/text.h"
#include "services/report_props.h"
#include "services/translate.h"
#include "sheet/limits.h"

namespace qrv::batchfill {
namespace {

// Name of the report property that keeps the text WriteBatchFill returns for a guide fill;
// FillCells makes sure it exists before any fill.
constexpr const char* kFillRecordProp = "RptBatchFillCell";
// Query fills beyond this many cells ask first.
constexpr long kQuestionCells = 10000;
constexpr long kMaxIndentWidth = 255;

// Gives the item data of the chosen entry, or 0 when nothing is chosen, so an unchosen combo reads
// the same as an entry whose data is 0.
std::int32_t ChosenData(const forms::ComboBox& combo) {
    return combo.ListIndex() < 0 ? 0 : combo.ItemData(combo.ListIndex());
}

// Both limits are inclusive: a fill whose last cell lands exactly on the sheet's last row or
// column still fits.
bool Fits(long last_row, long last_col) {
    return last_row <= sheet::kMaxRows && last_col <= sheet::kMaxCols;
}

}  // namespace

// Reads the dialog afresh on each call, so the tail reflects the boxes and combos as they are now;
// only the type code is supplied by the caller.
std::string FrmBatchFillCell::BuildFormulaTail(const std::string& sTypeCode) const {
    return FormulaTail(ReadTailInput(), sTypeCode);
}

TailInput FrmBatchFillCell::ReadTailInput() const {
    TailInput in;
    in.sheet_index = context_.sheet_index;
    // An optional cell reference is taken only when its check box is ticked (value 1); otherwise
    // that field stays unset.
    auto cell = [this](const char* check, const char* box) -> std::optional<std::string> {
        if (Check(check).Value() != 1) return std::nullopt;
        return Box(box).Text();
    };
    in.type_cell = cell("chkType", "TxtType");
    in.currency.cell = cell("ChkCurrency", "txtCurrency");
    // Entry 0 is the composite base-currency entry that LoadDataSource adds first, so only a later
    // entry sets a constant currency code.
    if (cbCurrency().ListIndex() > 0) in.currency.constant = CurrencyCode(cbCurrency().Text());
    in.year = {cell("chkYear", "txtYear"), ChosenData(cbYear())};
    in.start_period = {cell("chkStartPeriod", "txtStartPeriod"), ChosenData(cbStartPeriod())};
    in.end_period = {cell("chkEndPeriod", "txtEndPeriod"), ChosenData(cbEndPeriod())};
    in.source.cell = cell("chkDG", "txtDG");
    // For ACCTGROUP, the source is an organisation code from any entry past the blank first one of
    // cmbGroup. For every other function, it is the chosen account set, unless the first entry,
    // the current set, is chosen; that leaves it unset.
    if (cmbFormula().Text() == "ACCTGROUP") {
        if (cmbGroup().ListIndex() > 0) in.source.constant = OrganisationCode(cmbGroup().Text());
    } else if (CmbDsn().ListCount() > 0 && CmbDsn().Text() != CmbDsn().List(0)) {
        in.source.constant = CmbDsn().Text();
    }
    return in;
}

// Throws a type-mismatch error when the combo text gives no whole number; on the guide page,
// CheckIndentWidth has already rejected such text before FillGuide calls this.
long FrmBatchFillCell::GetIndentWidth() const {
    auto value = text::ParseNumber(cmbView().Text());
    auto whole = value ? text::ToLong(*value) : std::nullopt;
    if (!whole) throw Error(qrv::errnum::kTypeMismatch, "Type mismatch", Name());
    return *whole;
}

// The three steps run in order and stop at the first failure, leaving the dialog open. Only after
// a full fill is the book content handed back as the result and the dialog unloaded.
void FrmBatchFillCell::CmdOK_Click() {
    WaitCursor wait;
    if (!CheckStartCell() || !CheckFillOptions() || !FillCells()) return;
    context_.result = context_.book.BookContent();
    Unload();
}

bool FrmBatchFillCell::CheckStartCell() {
    // Any exception, such as a sheet index outside the sheet list, makes the check fail without a
    // message.
    try {
        auto sheet = context_.book.SheetList().Item(context_.sheet_index);
        if (!IsValidCell(*sheet, Box("TxtStartPos").Text())) {
            ShowMessage("输入的起始位置不存在!");
            return false;
        }
        // Period order matters only on the guide page; the SQL page needs just a valid start cell.
        if (SelectedTab() != "Guide") return true;
        const long start = ChosenData(cbStartPeriod());
        const long end = ChosenData(cbEndPeriod());
        // Data of 0 or below marks a relative period, which is not ordered against a numbered one,
        // so the check passes. Example: start 5 and end 3 fail; start 5 with end -1 passes.
        if (end >= start || end <= 0) return true;
        ShowMessage("开始期间不得大于结束期间！");
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

bool FrmBatchFillCell::CheckFillOptions() {
    const std::string tab = SelectedTab();
    if (tab == "Guide") {
        struct CellOption {
            const char* check;
            const char* box;
            const char* empty;
            const char* bad;
        };
        for (const CellOption& o : {
                 CellOption{"ChkCurrency", "txtCurrency", "请指定币别单元格！",
                            "输入的币别位置不存在!"},
                 CellOption{"chkYear", "txtYear", "请请指定年度单元格!", "输入的年度位置不存在!"},
                 CellOption{"chkStartPeriod", "txtStartPeriod", "请指定开始期间单元格!",
                            "输入的开始期间位置不存在!"},
                 CellOption{"chkEndPeriod", "txtEndPeriod", "请指定结束期间单元格!",
                            "输入的结束期间位置不存在!"},
                 CellOption{"chkType", "TxtType", "请指定取数类型单元格!",
                            "输入的取数类型位置不存在!"},
                 CellOption{"chkDG", "txtDG", "请指定账套单元格！", "输入的账套位置不存在!"},
             }) {
            // Each ticked option needs a usable cell; the first one that is missing or invalid
            // shows its own message and ends the check.
            if (Check(o.check).Value() == 1 && !CheckCellBox(o.box, o.empty, o.bad)) return false;
        }
        if (!CheckIndentWidth() || !CheckFormulaTexts()) return false;
    }
    // The tab picks the list that must hold something to fill; any other tab yields no list and
    // fails without a message.
    const forms::ListView* list = tab == "Guide" ? &lvwRpt()
                                  : tab == "Sql" ? &lvwResult()
                                                 : nullptr;
    if (list == nullptr) return false;
    if (list->Count() > 0) return true;
    ShowMessage("没有批量填充的项目！");
    return false;
}

// The indent width is a whole number of blanks a spreadsheet cell can hold
// per level.
bool FrmBatchFillCell::CheckIndentWidth() {
    auto value = text::ParseNumber(cmbView().Text());
    auto whole = value ? text::ToLong(*value) : std::nullopt;
    if (whole && *whole >= 0 && *whole <= kMaxIndentWidth) return true;
    ShowMessage("分级缩进显示必须是0到255之间的整数！");
    return false;
}

// A currency code, account-set name or organisation code with a double quote
// would end the formula's string early and let the rest change the formula.
bool FrmBatchFillCell::CheckFormulaTexts() {
    // Reads the same inputs that FillGuide will use, so the constants checked are exactly those
    // that reach the formulas.
    const TailInput in = ReadTailInput();
    for (const std::string* text : {&in.currency.constant, &in.source.constant}) {
        if (text->find('"') == std::string::npos) continue;
        context_.messages.ShowMessage(TransText("含有双引号的币别、账套或组织机构不能写入公式：") +
                                      *text);
        return false;
    }
    return true;
}

bool FrmBatchFillCell::FillCells() {
    try {
        auto sheet = context_.book.SheetList().Item(context_.sheet_index);
        // Order matters: the record property must exist and mcolDataTypes must be collected before
        // FillGuide reads them.
        EnsureRptProp(kFillRecordProp, context_.book, context_.sheet_index);
        CollectDataTypes();
        long row = 0, col = 0;
        // The start text is trimmed and upper-cased before parsing, matching the text that
        // CheckStartCell accepted.
        analysis::ParseCellName(*sheet, text::UCase(text::Trim(Box("TxtStartPos").Text())), row,
                                col);
        const std::string tab = SelectedTab();
        if (tab == "Guide") return FillGuide(*sheet, row, col);
        if (tab == "Sql") return FillQuery(*sheet, row, col);
        return true;
    } catch (const std::exception& e) {
        // The dialog stays open; the user learns what failed.
        ReportException(context_.messages, e);
        return false;
    }
}

bool FrmBatchFillCell::FillGuide(Sheet& sheet, long row, long col) {
    FillLayout layout;
    layout.row = row;
    layout.col = col;
    layout.across = Check("ChkHorizon").Value() == 1;
    layout.indent = GetIndentWidth();
    layout.acct_header = mbAcctHeader;
    layout.item_header = mbItemHeader;
    layout.expand = Check("chkExpand").Value() == 1;
    layout.function = cmbFormula().Text();
    const char* headers[] = {"科目代码", "科目名称", "核算项目代码", "核算项目名称"};
    for (int h = 0; h < 4; ++h) layout.headers[h] = TransText(headers[h]);
    // Only the data type changes between the formulas of one fill.
    const TailInput tail = ReadTailInput();
    for (const std::string& type : mcolDataTypes) {
        // Each entry is "code,caption" as built by CollectDataTypes; splitting at the first comma
        // keeps any later comma in the caption. Example: "Y,caption" gives code Y and caption
        // "caption".
        const std::size_t comma = type.find(',');
        const std::string code = type.substr(0, comma);
        layout.types.push_back({code, type.substr(comma + 1), FormulaTail(tail, code)});
    }
    std::vector<FillRow> rows;
    rows.reserve(static_cast<std::size_t>(lvwRpt().Count()));
    for (const forms::ListItem& item : lvwRpt().Items()) {
        // The two flags come straight from the list item's key: whether it has one, and whether it
        // equals kItemCellKey.
        rows.push_back({item.text, item.SubItem(1), item.SubItem(2), item.SubItem(3),
                        item.SubItem(4), !item.key.empty(), item.key == kItemCellKey, item.tag});
    }
    // The extent is worked out before anything is written, so a fill too large for the sheet
    // leaves the sheet untouched.
    const auto [last_row, last_col] = FillLastCell(layout, rows);
    if (!Fits(last_row, last_col)) {
        ShowMessage("填充的范围超出了工作表能容纳的行数或列数！");
        return false;
    }
    // The text WriteBatchFill returns is stored under kFillRecordProp for this sheet.
    const std::string record = WriteBatchFill(sheet, layout, rows);
    SetRptProp(kFillRecordProp, Variant(record), context_.book, context_.sheet_index);
    return true;
}

bool FrmBatchFillCell::FillQuery(Sheet& sheet, long row, long col) {
    const forms::ListView& list = lvwResult();
    const long records = list.Count();
    const long fields = static_cast<long>(list.column_headers.size());
    const bool across = Check("ChkHorizon").Value() == 1;
    // The count leaves out the header line. Example: 2,000 rows of 6 columns make 12,000 cells and
    // ask first, while 1,000 rows of 10 make exactly 10,000 and do not.
    if (records * fields > kQuestionCells) {
        const std::string question =
            TransText("批量填充的数据达到") + std::to_string(records * fields) +
            TransText("，操作完成需较长时间，") + "\n\n" + TransText("您是否要填充这些数据？");
        if (!AskYesNo(TransText("Tavren提示"), question)) return false;
    }
    const long last_row = across ? row + fields - 1 : row + records;
    const long last_col = across ? col + records : col + fields - 1;
    if (!Fits(last_row, last_col)) {
        ShowMessage("填充的范围超出了工作表能容纳的行数或列数！");
        return false;
    }
    if (sheet.MaxRow() < last_row + (across ? 1 : 0))
        sheet.SetMaxRowCol(last_row + (across ? 1 : 0), sheet.MaxCol());
    // Grows the sheet's column count to cover the last column written.
    if (sheet.MaxCol() < last_col) sheet.SetMaxRowCol(sheet.MaxRow(), last_col);
    // Position p of line e: (row + e, col + p) down, (row + p, col + e) across.
    auto put = [&](long line, long position, const std::string& value) {
        auto cell = across ? sheet.Cells(row + position, col + line)
                           : sheet.Cells(row + line, col + position);
        cell->SetCellValue(Variant(value));
    };
    for (long k = 0; k < fields; ++k)
        put(0, k, list.column_headers[static_cast<std::size_t>(k)].text);
    // Progress starts at zero and advances once per record, ending at records of records.
    ReportProgress(0, records);
    for (long e = 0; e < records; ++e) {
        const forms::ListItem& item = list.Item(static_cast<int>(e));
        for (long k = 0; k < fields; ++k) put(e + 1, k, item.SubItem(static_cast<int>(k)));
        ReportProgress(e + 1, records);
    }
    // Saved only after the write completes, so LoadSqlText offers this query the next time the
    // dialog starts on this sheet.
    SaveSqlText(Box("TxtSql").Text());
    return true;
}

}  // namespace qrv::batchfill
