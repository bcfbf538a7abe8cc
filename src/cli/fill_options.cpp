/*
 * Turns the fill command's options into the user actions a scripted host plays in the batch-fill
 * dialog. AddFillOptions binds each option to a FillOptions field with CLI11 checks. FillActions
 * then walks the fields in dialog order, through helpers for a check box with a typed cell, a list
 * selection, a combo data choice, data-type ticks and the SQL page, and hands the result to
 * DialogActions with the action file. StartCell reads --at and relies on its check.
 */
#include "cli/fill_options.h"

#include <algorithm>

#include "batchfill/data_types.h"
#include "cli/cell_option.h"
#include "cli/user_actions.h"
#include "qrvvesmar/error.h"

namespace qrv::cli {
namespace {

// The functions --function accepts; when no function is given, the first one names the function in
// the unknown-type message.
const std::vector<std::string> kFunctions = {"ACCT", "ACCTCASH", "ACCTGROUP"};
constexpr const char* kTypeGrid = "XWFlag";

// The check box that takes a value from a cell, and the cell typed into its box.
void FromCell(std::vector<forms::Action>& out, const char* check, const char* box,
              const std::optional<std::string>& cell) {
    // An option not given adds nothing, so the dialog keeps its own setting; a given cell ticks
    // the box before its name is typed into the text box.
    if (!cell) return;
    out.push_back(Click(check));
    out.push_back(Type(box, *cell));
}

void SelectIn(std::vector<forms::Action>& out, const char* list,
              const std::vector<std::string>& codes) {
    // An empty code list leaves the list control untouched.
    if (!codes.empty()) out.push_back(Select(list, codes));
}

void ChooseDataIn(std::vector<forms::Action>& out, const char* combo,
                  const std::optional<std::int32_t>& data) {
    if (data) out.push_back(ChooseData(combo, *data));
}

// The grid row of each listed data type; raises naming the types of the function.
std::vector<int> TypeRows(const std::string& function, const std::vector<std::string>& codes) {
    std::vector<int> rows;
    for (const std::string& code : codes) {
        // DataTypeRow gives 0 for a code the function does not have; the first such code stops
        // with Error 5 (exit code 2), listing the function's codes joined by commas.
        int row = batchfill::DataTypeRow(function, code);
        if (row == 0) {
            std::string known;
            for (const batchfill::DataType& type : batchfill::DataTypesFor(function))
                known += (known.empty() ? "" : ",") + std::string(type.code);
            throw Error(errnum::kInvalidProcedureCall,
                        "--types: no data type " + code + "; the types of " +
                            (function.empty() ? kFunctions.front() : function) + " are " + known);
        }
        rows.push_back(row);
    }
    return rows;
}

// Ticks exactly the listed types: each one not ticked already, then the
// default type off when it is not listed.
void TickTypes(std::vector<forms::Action>& out, const std::string& function,
               const std::vector<std::string>& codes) {
    if (codes.empty()) return;
    // Rows are resolved first, so an unknown code raises before any tick is added. Example: with
    // --types JF, the JF row is ticked and the default row is unticked; with Y,JF, where Y is the
    // default, only JF is ticked and the default stays as it is.
    const int default_row = batchfill::DataTypeRow(function, batchfill::kDefaultTypeCode);
    std::vector<int> rows = TypeRows(function, codes);
    for (int row : rows)
        if (row != default_row) out.push_back(Tick(kTypeGrid, row, true));
    if (std::find(rows.begin(), rows.end(), default_row) == rows.end())
        out.push_back(Tick(kTypeGrid, default_row, false));
}

// The SQL page: the query typed and run, then the rows to delete (counted
// from 1 as a user counts them) selected and deleted.
void QueryPage(std::vector<forms::Action>& out, const std::string& sql,
               const std::vector<int>& delete_rows) {
    // The tab is chosen, the query typed and then run, because result rows exist to select only
    // after cmdExec.
    out.push_back(Choose("TabGuide", "Sql"));
    out.push_back(Type("TxtSql", sql));
    out.push_back(Click("cmdExec"));
    if (delete_rows.empty()) return;
    std::vector<int> rows;
    // Rows are given counting from 1 and the list counts from 0: --delete-rows 2,5 selects rows 1
    // and 4.
    for (int row : delete_rows) rows.push_back(row - 1);
    out.push_back(SelectRows("lvwResult", rows));
    out.push_back(Click("CmdDelItem"));
}

}  // namespace

void AddFillOptions(CLI::App& cmd, FillOptions& o) {
    cmd.add_option("REPORT", o.report, "the report workbook (.xlsx)")->required();
    cmd.add_option("--sheet", o.sheet, "the filled sheet, counting from 1")
        ->check(CLI::PositiveNumber);
    // CellNameCheck is what makes the unchecked dereference in StartCell valid.
    cmd.add_option("--at", o.at, "the start cell, such as B3 (default A1)")->check(CellNameCheck());
    cmd.add_option("-o,--output", o.output, "the result workbook (default: REPORT-fill.xlsx)");
    cmd.add_option("--actions", o.actions, "a JSON file of user actions played in the dialog");
    cmd.add_flag("--cr-report", o.cr_report,
                 "fill with IsCrRpt true: the batch-fill right is not checked");
    cmd.add_option("--function", o.function, "the report function: ACCT, ACCTCASH or ACCTGROUP")
        ->check(CLI::IsMember(kFunctions));
    cmd.add_option("--account-set", o.account_set, "the account set, by name");
    cmd.add_option("--organisation", o.organisation, "ACCTGROUP: the organisation, by code");
    cmd.add_option("--source-cell", o.source_cell,
                   "the cell holding the account set (ACCTGROUP: the organisation)");
    cmd.add_flag("--path-names", o.path_names, "write names as full paths");
    cmd.add_option("--account-cell", o.account_cell,
                   "the cell holding the account (ACCTCASH: the cash-flow item)");
    cmd.add_option("--item-cell", o.item_cell, "the cell holding the item");
    cmd.add_option("--item-class-cell", o.item_class_cell, "the cell holding the item class");
    cmd.add_option("--item-class", o.item_class, "the item class, by name");
    cmd.add_option("--accounts", o.accounts, "the accounts, by code: 1001,1122")->delimiter(',');
    cmd.add_option("--items", o.items, "the items of the class, by code: 01,02")->delimiter(',');
    cmd.add_option("--cash-items", o.cash_items, "ACCTCASH: the cash-flow items, by code")
        ->delimiter(',');
    cmd.add_option("--types", o.types, "the data types, by code: Y,JF (default Y)")->delimiter(',');
    cmd.add_option("--type-cell", o.type_cell, "the cell holding the data type");
    cmd.add_option("--currency", o.currency, "the currency, by code");
    cmd.add_option("--currency-cell", o.currency_cell, "the cell holding the currency");
    cmd.add_option("--year", o.year, "the year, or 0, -1, -2, -3 for this year and those before");
    cmd.add_option("--year-cell", o.year_cell, "the cell holding the year");
    cmd.add_option("--start-period", o.start_period,
                   "the first period, or 0, -1, -2, -3 for this period and those before");
    cmd.add_option("--start-period-cell", o.start_period_cell, "the cell holding the first period");
    cmd.add_option("--end-period", o.end_period, "the last period, as --start-period");
    cmd.add_option("--end-period-cell", o.end_period_cell, "the cell holding the last period");
    cmd.add_flag("--across", o.across, "fill across instead of down");
    cmd.add_option("--indent", o.indent, "the blanks per level in front of names");
    cmd.add_flag("--expandable", o.expandable, "make the filled rows expandable");
    // The option pointer is kept so that --delete-rows can require --sql through needs().
    CLI::Option* sql = cmd.add_option("--sql", o.sql, "fill the rows of this query instead");
    cmd.add_option("--delete-rows", o.delete_rows,
                   "--sql: the result rows to delete before the fill, counting from 1: 2,5")
        ->delimiter(',')
        ->check(CLI::PositiveNumber)
        ->needs(sql);
}

// No check here: both the default "A1" and any value that passed CellNameCheck parse, so the
// dereference holds after a successful parse.
sheet::CellPos StartCell(const FillOptions& o) { return *sheet::ParseCellName(o.at); }

std::vector<forms::Action> FillActions(const FillOptions& o) {
    std::vector<forms::Action> out;
    // Each step is added only when its option was given, in the order a user moves through the
    // dialog, because later controls depend on earlier choices such as the function.
    if (!o.function.empty()) out.push_back(Choose("cmbFormula", o.function));
    if (o.account_set) out.push_back(Choose("CmbDsn", *o.account_set));
    if (o.organisation) out.push_back(ChooseCode("cmbGroup", *o.organisation));
    FromCell(out, "chkDG", "txtDG", o.source_cell);
    if (o.path_names) out.push_back(Click("chkView"));
    FromCell(out, "chkAcct", "txtAcct", o.account_cell);
    FromCell(out, "chkItem", "txtItem", o.item_cell);
    FromCell(out, "chkItemClass", "txtItemClass", o.item_class_cell);
    if (o.item_class) out.push_back(Choose("cbItemClass", *o.item_class));
    SelectIn(out, "lvwAcct", o.accounts);
    SelectIn(out, "lvwItem", o.items);
    SelectIn(out, "lvwCash", o.cash_items);
    // cmdAdd moves the chosen accounts, items or cells into the dialog's list, so it is clicked
    // once, after all the selections, and only when there is something to add.
    if (!o.accounts.empty() || !o.items.empty() || !o.cash_items.empty() || o.account_cell ||
        o.item_cell || o.item_class_cell)
        out.push_back(Click("cmdAdd"));
    TickTypes(out, o.function, o.types);
    FromCell(out, "chkType", "TxtType", o.type_cell);
    if (o.currency) out.push_back(ChooseCode("cbCurrency", *o.currency));
    FromCell(out, "ChkCurrency", "txtCurrency", o.currency_cell);
    ChooseDataIn(out, "cbYear", o.year);
    FromCell(out, "chkYear", "txtYear", o.year_cell);
    ChooseDataIn(out, "cbStartPeriod", o.start_period);
    FromCell(out, "chkStartPeriod", "txtStartPeriod", o.start_period_cell);
    ChooseDataIn(out, "cbEndPeriod", o.end_period);
    FromCell(out, "chkEndPeriod", "txtEndPeriod", o.end_period_cell);
    TypeInto(out, "cmbView", o.indent);
    if (o.expandable) out.push_back(Click("chkExpand"));
    if (o.sql) QueryPage(out, *o.sql, o.delete_rows);
    if (o.across) out.push_back(Click("ChkHorizon"));
    // The action file's actions follow those of the options, so they run after the options'
    // settings are made.
    return DialogActions(std::move(out), o.actions);
}

}  // namespace qrv::cli
