// The generated-item list lvwRpt: rows added from the source lists or with
// the account, the item or the item class taken from sheet cells, and rows
// deleted again. Each row holds what OK writes for it: code, name, item code
// and name, the formula's first argument, and a tag with the expansion mask
// and the levels.
#include <unordered_map>

#include "batchfill/cell_checks.h"
#include "batchfill/frm_batch_fill_cell.h"
#include "forms/wait_cursor.h"
#include "platform/text.h"
#include "services/translate.h"

namespace qrv::batchfill {
namespace {

constexpr int kAccountList = 1;
constexpr int kItemList = 2;
constexpr int kCashList = 3;
// The tag of a row whose account and item come from cells: mask 0, and both
// sides count as level 1.
constexpr const char* kCellRowTag = "0,1,1";

bool HasMultiSelection(const forms::ListView& list) {
    if (list.Count() <= 1) return false;
    int selected = 0;
    for (const forms::ListItem& item : list.Items())
        if (item.selected && ++selected == 2) return true;
    return false;
}

const forms::ListItem& Entry(const forms::ListView& list, long index) {
    return list.Item(static_cast<int>(index - 1));
}

// The sub-level flag of a source entry: the first character of its tag.
long Flag(const forms::ListView& list, long index) {
    return text::Left(Entry(list, index).tag, 1) == "1" ? 1 : 0;
}

// The level part of a source entry's tag: from its third character on.
std::string LevelPart(const forms::ListView& list, long index) {
    return text::Mid(Entry(list, index).tag, 3);
}

}  // namespace

// A row about to be appended, with the pieces its FuncArg is made of.
struct FrmBatchFillCell::GenItem {
    std::string code, acct_name, item_code, item_name;
    FuncArgForm form = FuncArgForm::kAccount;
    FuncArgParts parts;
    std::optional<std::string> tag;
    bool item_from_cell = false;
};

forms::ListView& FrmBatchFillCell::SourceList(int list) const {
    if (list == kAccountList) return lvwAcct();
    if (list == kItemList) return lvwItem();
    return lvwCash();
}

std::string FrmBatchFillCell::PathName(const std::string& code, long index, int list) {
    forms::ListView& source = SourceList(list);
    const std::string& own = Entry(source, index).SubItem(1);
    if (code.find('.') == std::string::npos) return own;
    // The first entry of each code, so that a long list is looked through once.
    auto& first = path_index_[&source];
    if (first.empty())
        for (int r = source.Count() - 1; r >= 0; --r) first[source.Item(r).text] = r;
    std::string path;
    for (std::size_t dot = code.find('.'); dot != std::string::npos;
         dot = code.find('.', dot + 1)) {
        auto found = first.find(code.substr(0, dot));
        if (found == first.end()) continue;
        if (!path.empty()) path += " - ";
        path += source.Item(found->second).SubItem(1);
    }
    if (!adding_) path_index_.clear();
    return path.empty() ? own : path + " - " + own;
}

long FrmBatchFillCell::ExpandMask(long a, long i) const {
    if (cmbFormula().Text() == kCashFunction) return Flag(lvwCash(), a);
    const long account = Flag(lvwAcct(), a);
    if (i == 0) return account;
    return account + 2 * Flag(lvwItem(), i);
}

std::string FrmBatchFillCell::LevelText(long a, long i) const {
    try {
        if (i != 0) return LevelPart(lvwAcct(), a) + "," + LevelPart(lvwItem(), i);
        return LevelPart(cmbFormula().Text() == kCashFunction ? lvwCash() : lvwAcct(), a);
    } catch (const std::exception&) {
        return "";
    }
}

std::string FrmBatchFillCell::CellLevelText(long a, long i) const {
    const std::string account = a == 0 ? "1" : LevelPart(lvwAcct(), a);
    const std::string item = i == 0 ? "1" : LevelPart(lvwItem(), i);
    return account + "," + item;
}

std::string FrmBatchFillCell::EntryName(int list, long index) {
    const forms::ListItem& entry = Entry(SourceList(list), index);
    return Check("chkView").Value() == 1 ? PathName(entry.text, index, list) : entry.SubItem(1);
}

FrmBatchFillCell::GenItem FrmBatchFillCell::AccountRow(long a, FuncArgForm form) {
    GenItem row;
    const int list = form == FuncArgForm::kCash ? kCashList : kAccountList;
    row.code = Entry(SourceList(list), a).text;
    row.acct_name = EntryName(list, a);
    row.form = form;
    row.parts.acct = row.code;
    return row;
}

FrmBatchFillCell::GenItem FrmBatchFillCell::WithItem(GenItem row, long i) {
    row.item_code = Entry(lvwItem(), i).text;
    row.item_name = EntryName(kItemList, i);
    row.parts.item = row.item_code;
    return row;
}

FrmBatchFillCell::GenItem FrmBatchFillCell::CellAccountRow(FuncArgForm form) {
    GenItem row;
    row.code = CellRef(Box("txtAcct").Text(), context_.sheet_index);
    row.form = form;
    row.parts.acct_cell = row.code;
    return row;
}

// Appends the row unless a text of its formula argument holds a double
// quote: such a text would end the formula's string early and let the rest
// of it change what the formula does.
bool FrmBatchFillCell::Append(GenItem row) {
    if (row.form == FuncArgForm::kAccountItem || row.form == FuncArgForm::kCellAccountItem ||
        row.form == FuncArgForm::kCellAccountCellItem || row.form == FuncArgForm::kAccountCellItem)
        row.parts.item_class = cbItemClass().Text();
    for (const std::string* piece : {&row.parts.acct, &row.parts.item, &row.parts.item_class}) {
        if (piece->find('"') == std::string::npos) continue;
        if (!quote_refused_)
            context_.messages.ShowMessage(TransText("含有双引号的代码或核算类别不能写入公式：") +
                                          *piece);
        quote_refused_ = true;
        return false;
    }
    forms::ListItem& item = lvwRpt().Add(row.code);
    item.SetSubItem(1, row.acct_name);
    item.SetSubItem(2, row.item_code);
    item.SetSubItem(3, row.item_name);
    item.SetSubItem(4, BuildFuncArg(row.form, row.parts));
    if (row.tag) item.tag = *row.tag;
    if (IsExpressionForm(row.form)) item.key = row.item_from_cell ? kItemCellKey : kExpressionKey;
    return true;
}

void FrmBatchFillCell::cmdAdd_Click() {
    struct AddScope {
        FrmBatchFillCell& form;
        explicit AddScope(FrmBatchFillCell& f) : form(f) {
            form.adding_ = true;
            form.quote_refused_ = false;
        }
        ~AddScope() {
            form.adding_ = false;
            form.path_index_.clear();
        }
    } scope(*this);
    const int acct = Check("chkAcct").Value() == 1 ? 1 : 0;
    const int item = Check("chkItem").Value() == 1 ? 1 : 0;
    const int item_class = Check("chkItemClass").Value() == 1 ? 1 : 0;
    if (acct + item + item_class > 0)
        AddWithCells(acct, item, item_class);
    else if (cmbFormula().Text() == kCashFunction)
        AddCashItems();
    else
        AddFromLists();
}

void FrmBatchFillCell::AddFromLists() {
    forms::ListView& accounts = lvwAcct();
    forms::ListView& items = lvwItem();
    const int current = accounts.SelectedItem();
    if (current < 0) return;
    if (HasMultiSelection(accounts)) {
        WaitCursor wait;
        try {
            const bool with_items = items.SelectedItem() >= 0;
            const std::vector<int> chosen_items = items.SelectedRows();
            for (int a : accounts.SelectedRows()) {
                if (!with_items) {
                    AppendAccount(a + 1, 0);
                    continue;
                }
                for (int i : chosen_items) AppendAccount(a + 1, i + 1);
            }
        } catch (const std::exception&) {
            // The rows appended so far stay.
        }
        return;
    }
    if (items.Count() == 0) return AppendAccount(current + 1, 0);
    for (int i : items.SelectedRows()) AppendAccount(current + 1, i + 1);
}

// Appends the account row of entry a, or its account-item row with entry i
// of the item list.
void FrmBatchFillCell::AppendAccount(long a, long i) {
    GenItem row = AccountRow(a, i == 0 ? FuncArgForm::kAccount : FuncArgForm::kAccountItem);
    if (i != 0) row = WithItem(std::move(row), i);
    row.tag = std::to_string(ExpandMask(a, i)) + "," + LevelText(a, i);
    Append(std::move(row));
}

void FrmBatchFillCell::AddCashItems() {
    for (int k : lvwCash().SelectedRows()) {
        GenItem row = AccountRow(k + 1, FuncArgForm::kCash);
        row.tag = std::to_string(ExpandMask(k + 1, 0)) + "," + LevelText(k + 1, 0);
        Append(std::move(row));
    }
}

bool FrmBatchFillCell::CheckCellBox(const char* box, const char* empty_message,
                                    const char* bad_message) {
    const std::string& typed = Box(box).Text();
    if (typed.empty()) {
        ShowMessage(empty_message);
        return false;
    }
    auto sheet = context_.book.SheetList().Item(context_.sheet_index);
    if (!IsValidCell(*sheet, typed)) {
        ShowMessage(bad_message);
        return false;
    }
    return true;
}

void FrmBatchFillCell::AddWithCells(int acct, int item, int item_class) {
    // The header flags go before the checks, so that a refused add clears
    // them too.
    if (acct == 1 && item == 0) mbAcctHeader = false;
    if (acct == 0 && item == 1) mbItemHeader = false;
    if (acct == 1 && !CheckCellBox("txtAcct", "请指定科目单元格！", "输入的科目位置不存在!"))
        return;
    if (item == 1 &&
        !CheckCellBox("txtItem", "请指定核算项目单元格！", "输入的核算项目位置不存在!"))
        return;
    if (item_class == 1 &&
        !CheckCellBox("txtItemClass", "请指定核算类别单元格！", "输入的核算类别位置不存在!"))
        return;
    const long sheet = context_.sheet_index;
    const std::string item_cell = CellRef(Box("txtItem").Text(), sheet);
    const std::string class_cell = CellRef(Box("txtItemClass").Text(), sheet);
    auto with_cells = [&](GenItem row) {
        row.parts.item_cell = item_cell;
        row.parts.class_cell = class_cell;
        return row;
    };

    if (acct == 1 && item == 1) {  // one row, account and item from cells
        GenItem row = with_cells(CellAccountRow(
            item_class == 1 ? FuncArgForm::kAllCells : FuncArgForm::kCellAccountCellItem));
        row.item_code = item_cell;
        row.item_from_cell = true;
        Append(std::move(row));
        return;
    }
    if (acct == 1) {  // account from a cell, items from the list
        if (item_class == 0 && lvwItem().Count() == 0) {
            GenItem row = CellAccountRow(FuncArgForm::kCellAccount);
            row.tag = kCellRowTag;
            Append(std::move(row));
            return;
        }
        const FuncArgForm form =
            item_class == 1 ? FuncArgForm::kCellAccountCellClass : FuncArgForm::kCellAccountItem;
        for (int i : lvwItem().SelectedRows()) {
            GenItem row = WithItem(with_cells(CellAccountRow(form)), i + 1);
            row.tag = "0," + CellLevelText(0, i + 1);
            Append(std::move(row));
        }
        return;
    }
    // The account from the list; the item or the class (or both) from cells.
    for (int a : lvwAcct().SelectedRows()) {
        if (item == 0) {  // class from a cell, items from the list
            for (int i : lvwItem().SelectedRows()) {
                GenItem row =
                    WithItem(with_cells(AccountRow(a + 1, FuncArgForm::kAccountCellClass)), i + 1);
                row.tag = "0," + CellLevelText(a + 1, i + 1);
                Append(std::move(row));
            }
            continue;
        }
        GenItem row =
            with_cells(AccountRow(a + 1, item_class == 1 ? FuncArgForm::kAccountCellItemCellClass
                                                         : FuncArgForm::kAccountCellItem));
        row.item_code = item_cell;
        row.item_from_cell = true;
        row.tag = "0," + CellLevelText(a + 1, 0);
        Append(std::move(row));
    }
}

void FrmBatchFillCell::cmdDel_Click() {
    forms::ListView& rows = lvwRpt();
    if (rows.SelectedItem() < 0) return;
    for (int r = rows.Count() - 1; r >= 0; --r)
        if (rows.Item(r).selected) rows.Remove(r);
}

// Level-by-level expansion can be chosen only while no cell option is
// ticked: ticking one unticks and disables it.
void FrmBatchFillCell::ToggleCellOption(const char* check, const char* source, const char* box,
                                        bool untick_expand) {
    const bool ticked = Check(check).Value() == 1;
    C(source).enabled = !ticked;
    Box(box).enabled = ticked;
    forms::CheckBox& expand = Check("chkExpand");
    if (ticked) {
        expand.SetValue(0);
        expand.enabled = false;
        return;
    }
    for (const char* other : {"chkAcct", "chkItem", "chkItemClass"})
        if (Check(other).Value() == 1) return;
    expand.enabled = true;
    if (untick_expand) expand.SetValue(0);
}

void FrmBatchFillCell::chkAcct_Click() { ToggleCellOption("chkAcct", "lvwAcct", "txtAcct", false); }

void FrmBatchFillCell::chkItem_Click() { ToggleCellOption("chkItem", "lvwItem", "txtItem", true); }

void FrmBatchFillCell::chkItemClass_Click() {
    ToggleCellOption("chkItemClass", "cbItemClass", "txtItemClass", true);
}

}  // namespace qrv::batchfill
