// frmBatchFillCell: the batch-fill dialog. The user chooses a report
// function, the account set or organisation, the accounts, accounting items
// or cash-flow items, the data types, currency, year and periods; OK writes
// one line of report formulas per generated item into the sheet, records the
// fill in the sheet and hands the whole workbook to the result slot. The SQL
// page writes the rows of a query instead. Cancel leaves the slot alone.
//
// The dialog is a headless form (forms/form.h): every control is reachable
// by its design name ("lvwAcct", "XWFlag"), so a script or a view drives it
// through a DialogHost. Its code is split by concern:
//   frm_batch_fill_layout.cpp   the design: controls, positions, captions
//   frm_batch_fill_cell.cpp     load, captions, page switch, toggles, keys
//   frm_batch_fill_source.cpp   account set, organisations, currencies, years, periods
//   frm_batch_fill_lists.cpp    account, item and cash-flow lists, sorting, splitter
//   frm_batch_fill_items.cpp    the generated-item list: add and delete
//   frm_batch_fill_types.cpp    formula kind and the data-type grid
//   frm_batch_fill_ok.cpp       formula texts, the checks of OK and the fill
//   frm_batch_fill_startup.cpp  deferred start-up, saved query text, cancel
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "batchfill/batch_fill_writer.h"
#include "batchfill/data_types.h"
#include "batchfill/formula_tail.h"
#include "batchfill/func_arg.h"
#include "forms/combo_box.h"
#include "forms/form.h"
#include "forms/grid.h"
#include "forms/list_view.h"
#include "forms/tab_strip.h"
#include "forms/text_box.h"
#include "platform/message_service.h"
#include "platform/recordset.h"
#include "platform/servers.h"
#include "platform/spreadsheet.h"
#include "qrvvesmar/variant.h"

namespace qrv::batchfill {

// What the dialog works on and where its result goes. The entry method
// loads the report into `book` and reads `result` after the dialog is gone.
struct BatchFillContext {
    Spreadsheet& book;
    long sheet_index;  // the filled sheet, `Item` of the book's sheets
    long start_row;    // the start cell the host gave
    long start_col;
    Variant& result;  // receives the whole workbook on OK
    MessageService& messages;
    FuncInfo& func_info;     // the report-function driver
    GlobalObj& func_global;  // its globals: the account sets
};

// How a generated row was made, kept in the row's key: the formula takes its
// FuncArg as an expression, and its item code is a cell reference.
inline constexpr const char* kExpressionKey = "E";
inline constexpr const char* kItemCellKey = "EI";

class FrmBatchFillCell : public forms::Form {
  public:
    explicit FrmBatchFillCell(BatchFillContext context);

    // Arguments 2 to 7 and the closing parenthesis for the data type, read
    // from the dialog's controls.
    std::string BuildFormulaTail(const std::string& sTypeCode) const;

    // The path name of entry `index` (from 1) of list 1 (lvwAcct), 2
    // (lvwItem) or any other (lvwCash): the names of the ancestors of `code`
    // found in the list and its own name, joined by " - ".
    std::string PathName(const std::string& code, long index, int list);
    // The tag parts of a generated row from source entries (indexes from 1,
    // 0 for none): the expansion mask, the levels, the levels of a row with
    // a side from a cell.
    long ExpandMask(long a, long i) const;
    std::string LevelText(long a, long i) const;
    std::string CellLevelText(long a, long i) const;
    // The blanks per level of the written names: cmbView as a whole number.
    long GetIndentWidth() const;

    // The chosen data types after the last OK: "code,caption".
    const std::vector<std::string>& DataTypes() const { return mcolDataTypes; }
    const std::string& DsnProps() const { return mstrDsnProps; }

    // The controls, named as in the design.
    template <class T = forms::Control>
    T& C(const char* name) const {
        return Item<T>(name, forms::kNoIndex);
    }
    forms::TabStrip& TabGuide() const { return C<forms::TabStrip>("TabGuide"); }
    forms::ComboBox& cmbFormula() const { return C<forms::ComboBox>("cmbFormula"); }
    forms::ComboBox& CmbDsn() const { return C<forms::ComboBox>("CmbDsn"); }
    forms::ComboBox& cmbGroup() const { return C<forms::ComboBox>("cmbGroup"); }
    forms::ComboBox& cbItemClass() const { return C<forms::ComboBox>("cbItemClass"); }
    forms::ComboBox& cbCurrency() const { return C<forms::ComboBox>("cbCurrency"); }
    forms::ComboBox& cbYear() const { return C<forms::ComboBox>("cbYear"); }
    forms::ComboBox& cbStartPeriod() const { return C<forms::ComboBox>("cbStartPeriod"); }
    forms::ComboBox& cbEndPeriod() const { return C<forms::ComboBox>("cbEndPeriod"); }
    forms::ComboBox& cmbView() const { return C<forms::ComboBox>("cmbView"); }
    forms::ListView& lvwAcct() const { return C<forms::ListView>("lvwAcct"); }
    forms::ListView& lvwItem() const { return C<forms::ListView>("lvwItem"); }
    forms::ListView& lvwCash() const { return C<forms::ListView>("lvwCash"); }
    forms::ListView& lvwRpt() const { return C<forms::ListView>("lvwRpt"); }
    forms::ListView& lvwResult() const { return C<forms::ListView>("lvwResult"); }
    forms::Grid& XWFlag() const { return C<forms::Grid>("XWFlag"); }
    forms::CheckBox& Check(const char* name) const { return C<forms::CheckBox>(name); }
    forms::TextBox& Box(const char* name) const { return C<forms::TextBox>(name); }

  protected:
    void OnLoad() override;

  private:
    // frm_batch_fill_layout.cpp
    void CreateControls();
    // frm_batch_fill_cell.cpp
    void BindEvents();
    void LoadCaptions();
    void TabGuide_Click();
    // Runs a handler; a run-time error is reported and the dialog stays open.
    void Guarded(const std::function<void()>& handler);
    void ShowMessage(const std::string& source_text);

    // frm_batch_fill_source.cpp
    void CmbDsn_Click();
    void LoadDataSource();
    void FillChoices(forms::ComboBox& combo, const Variant& table);
    void FillPeriods(forms::ComboBox& combo);

    // frm_batch_fill_lists.cpp
    void cbItemClass_Click();
    void LoadAccounts();
    void AddParentAccounts(const std::string& code, std::unordered_map<std::string, int>& listed);
    void LoadItems();
    void LoadCashItems();
    void SortByColumn(forms::ListView& list, int column);
    void lbldiv_MouseDown();
    void lbldiv_MouseMove(int button, int x);
    void lbldiv_MouseUp();
    void LayoutLists();

    // frm_batch_fill_items.cpp
    struct GenItem;
    void cmdAdd_Click();
    void cmdDel_Click();
    void chkAcct_Click();
    void chkItem_Click();
    void chkItemClass_Click();
    void ToggleCellOption(const char* check, const char* source, const char* box,
                          bool untick_expand);
    void AddFromLists();
    void AddCashItems();
    void AddWithCells(int acct, int item, int item_class);
    void AppendAccount(long a, long i);
    bool CheckCellBox(const char* box, const char* empty_message, const char* bad_message);
    GenItem AccountRow(long a, FuncArgForm form);
    GenItem WithItem(GenItem row, long i);
    GenItem CellAccountRow(FuncArgForm form);
    bool Append(GenItem row);
    std::string EntryName(int list, long index);
    forms::ListView& SourceList(int list) const;

    // frm_batch_fill_types.cpp
    void cmbFormula_Click();
    void FillTypeGrid();
    void ResetTypeGrid();
    void BuildTypeTable(bool cash);
    void CollectDataTypes();

    // frm_batch_fill_ok.cpp
    void CmdOK_Click();
    bool CheckStartCell();
    bool CheckFillOptions();
    bool CheckIndentWidth();
    bool CheckFormulaTexts();
    bool FillCells();
    bool FillGuide(Sheet& sheet, long row, long col);
    bool FillQuery(Sheet& sheet, long row, long col);
    TailInput ReadTailInput() const;
    std::string SelectedTab() const;

    // frm_batch_fill_sql.cpp
    void cmdExec_Click();
    void CmdDelItem_Click();
    void lvwResult_ColumnClick(int column);

    // frm_batch_fill_startup.cpp
    void Timer1_Timer();
    void InitDialogDeferred();
    std::string LoadSqlText();
    void SaveSqlText(const std::string& sSql);
    void CmdCancel_Click();

    BatchFillContext context_;
    // Form-level state.
    std::string mstrDsnProps;
    Recordset mrsItemClass;
    long mlCurYear = 0;
    long mlPeriodCount = 0;
    std::vector<std::string> mcolDataTypes;
    bool mbAcctHeader = true;
    bool mbItemHeader = true;

    // While an add runs: the first row of each code per source list, for
    // path names, and whether a refused text has been reported.
    bool adding_ = false;
    // The result column clicked last, for its reverse order on a second click.
    int last_result_column_ = -1;
    bool quote_refused_ = false;
    std::unordered_map<const forms::ListView*, std::unordered_map<std::string, int>> path_index_;
};

}  // namespace qrv::batchfill
