// The source lists of the batch-definition page: accounts (all, or those of
// an item class with their ancestors), the items of the class, the cash-flow
// items; sorting by a column header and the splitter between the account
// and item lists.
#include <algorithm>

#include "batchfill/frm_batch_fill_cell.h"
#include "forms/wait_cursor.h"
#include "platform/object_factory.h"

namespace qrv::batchfill {
namespace {

// Appends a source entry: code, name, and the tag "f,level" where f is 1 for
// an entry with lower levels and 0 for a detail entry.
void AddEntry(forms::ListView& list, const std::string& code, const std::string& name, long level,
              bool detail) {
    forms::ListItem& entry = list.Add(code);
    entry.SetSubItem(1, name);
    entry.tag = std::string(detail ? "0," : "1,") + std::to_string(level);
}

long Level(const Variant& value) { return value.ToLong(); }
bool Detail(const Variant& value) { return value.AsBool(); }

}  // namespace

void FrmBatchFillCell::cbItemClass_Click() {
    LoadAccounts();
    LoadItems();
}

void FrmBatchFillCell::LoadAccounts() {
    WaitCursor wait;
    forms::ListView& list = lvwAcct();
    list.Clear();
    ObjectFactory& factory = GlobalObjectFactory();
    // A failing step that raises 9 is passed over; any other failure ends the
    // load with its description, keeping the entries appended so far.
    auto step = [](const std::function<void()>& body) {
        try {
            body();
        } catch (const Error& e) {
            if (e.number() != qrv::errnum::kSubscriptOutOfRange) throw;
        }
    };
    try {
        const int chosen = cbItemClass().ListIndex();
        if (chosen > 0) {
            auto server = factory.Create<AccountItemInfo>(progid::kAccountItemInfo);
            Recordset accounts =
                server->GetListByItemClass(mstrDsnProps, cbItemClass().ItemData(chosen));
            std::unordered_map<std::string, int> listed;
            for (; !accounts.IsEOF(); accounts.MoveNext()) {
                step([&] {
                    const std::string code = accounts.Field("FAccountNumber").ToText();
                    AddParentAccounts(code, listed);
                    AddEntry(list, code, accounts.Field("FAccountName").ToText(),
                             Level(accounts.Field("FAccountLevel")) - 1,
                             Detail(accounts.Field("FAccountDetail")));
                    listed.emplace(code, list.Count() - 1);
                });
            }
        } else {
            auto server = factory.Create<AccountInfo>(progid::kAccountInfo);
            Recordset accounts = server->GetList(mstrDsnProps, 1, "");
            for (; !accounts.IsEOF(); accounts.MoveNext()) {
                step([&] {
                    AddEntry(list, accounts.Field("FNumber").ToText(),
                             accounts.Field("FName").ToText(), Level(accounts.Field("FLevel")) - 1,
                             Detail(accounts.Field("FDetail")));
                });
            }
        }
    } catch (const Error& e) {
        if (!e.description().empty()) context_.messages.ShowMessage(e.description());
    }
}

// Appends the ancestors of `code` that the list lacks, from the top level
// down. `listed` holds the codes in the list. An ancestor the ledger does not
// know is left out, so its descendants stand without it instead of ending
// the whole list.
void FrmBatchFillCell::AddParentAccounts(const std::string& code,
                                         std::unordered_map<std::string, int>& listed) {
    for (std::size_t dot = code.find('.'); dot != std::string::npos;
         dot = code.find('.', dot + 1)) {
        const std::string parent = code.substr(0, dot);
        if (listed.contains(parent)) continue;
        auto server = GlobalObjectFactory().Create<AccountInfo>(progid::kAccountInfo);
        RecordItem record;
        try {
            record = server->GetDetailByNumber(mstrDsnProps, parent);
        } catch (const Error& e) {
            if (e.number() == qrv::errnum::kNoCurrentRecord) continue;
            throw;
        }
        AddEntry(lvwAcct(), parent, record.Field("FName").ToText(),
                 Level(record.Field("FLevel")) - 1, Detail(record.Field("FDetail")));
        listed.emplace(parent, lvwAcct().Count() - 1);
    }
}

void FrmBatchFillCell::LoadItems() {
    WaitCursor wait;
    forms::ListView& list = lvwItem();
    list.Clear();
    list.back_color = 0xFFFFFF;
    forms::ComboBox& classes = cbItemClass();
    try {
        if (classes.ListCount() == 0 || classes.Text() == classes.List(0)) return;
        auto server = GlobalObjectFactory().Create<ItemInfo>(progid::kItemInfo);
        Recordset items = server->GetList(mstrDsnProps, classes.ItemData(classes.ListIndex()));
        for (; !items.IsEOF(); items.MoveNext())
            AddEntry(list, items.Field("FNumber").ToText(), items.Field("FName").ToText(),
                     Level(items.Field("FLevel")) - 1, Detail(items.Field("FDetail")));
    } catch (const std::exception&) {
        // The list keeps the entries appended so far.
    }
}

void FrmBatchFillCell::LoadCashItems() {
    forms::ListView& list = lvwCash();
    list.Clear();
    try {
        auto server = GlobalObjectFactory().Create<RptPropItemInfo>(progid::kRptPropItemInfo);
        Recordset items = server->GetCashItem(mstrDsnProps);
        // Cash-flow items start at level 2 at the servers.
        for (; !items.IsEOF(); items.MoveNext())
            AddEntry(list, items.Field("FNumber").ToText(), items.Field("FName").ToText(),
                     std::max(Level(items.Field("FLevel")) - 2, 0L),
                     Detail(items.Field("FDetail")));
    } catch (const std::exception&) {
        // The list keeps the entries appended so far.
    }
}

// Every click reverses the order, whichever column it is on.
void FrmBatchFillCell::SortByColumn(forms::ListView& list, int column) {
    list.SetSortKey(column);
    list.SetSorted(true);
    list.SetSortOrder(list.Order() == forms::SortOrder::kAscending ? forms::SortOrder::kDescending
                                                                   : forms::SortOrder::kAscending);
}

void FrmBatchFillCell::lbldiv_MouseDown() {
    C<forms::PictureBox>("lbldiv").back_color = forms::kAppWorkspaceColor;
}

void FrmBatchFillCell::lbldiv_MouseMove(int button, int x) {
    constexpr int kLeftButton = 1;
    if (button != kLeftButton) return;
    auto& bar = C<forms::PictureBox>("lbldiv");
    bar.left = bar.left + x - bar.width / 2;
}

void FrmBatchFillCell::lbldiv_MouseUp() {
    C<forms::PictureBox>("lbldiv").back_color = forms::kInactiveBorderColor;
    LayoutLists();
}

// Puts the account and item lists on either side of the splitter, keeping
// the splitter between a third and two thirds of their span.
void FrmBatchFillCell::LayoutLists() {
    auto& bar = C<forms::PictureBox>("lbldiv");
    forms::ListView& accounts = lvwAcct();
    forms::ListView& items = lvwItem();
    const int span_left = accounts.left;
    const int span_right = items.left + items.width;
    const int span = span_right - span_left;
    bar.left = std::clamp(bar.left, span_left + span / 3, span_left + span * 2 / 3);
    accounts.width = bar.left - accounts.left;
    C("lblAcct").width = accounts.width;
    items.left = bar.left + bar.width;
    items.width = span_right - items.left;
    C("lblClass").left = items.left;
}

}  // namespace qrv::batchfill
