// The SQL page: a reading query on the account set's ledger, its rows in
// lvwResult to sort and prune; OK writes them (frm_batch_fill_ok.cpp).
#include "batchfill/frm_batch_fill_cell.h"
#include "batchfill/safe_query.h"
#include "forms/wait_cursor.h"
#include "platform/text.h"

namespace qrv::batchfill {

void FrmBatchFillCell::cmdExec_Click() {
    WaitCursor wait;
    forms::ListView& list = lvwResult();
    list.column_headers.clear();
    list.Clear();
    const std::string& sql = Box("TxtSql").Text();
    if (text::Trim(sql).empty()) return;
    Variant result;
    if (!RunSafeQuery(mstrDsnProps, sql, result, context_.messages)) return;
    if (result.type() != Variant::Type::Array) return;  // no record
    const VariantArray& table = result.AsArray();
    for (long f = table.Lower(2); f <= table.Upper(2); ++f)
        list.column_headers.push_back({table.At(table.Lower(1), f).ToText()});
    for (long r = table.Lower(1) + 1; r <= table.Upper(1); ++r) {
        forms::ListItem& row = list.Add(table.At(r, table.Lower(2)).ToText());
        for (long f = table.Lower(2) + 1; f <= table.Upper(2); ++f)
            row.SetSubItem(static_cast<int>(f - table.Lower(2)), table.At(r, f).ToText());
    }
}

void FrmBatchFillCell::CmdDelItem_Click() {
    forms::ListView& list = lvwResult();
    for (int r = list.Count() - 1; r >= 0; --r)
        if (list.Item(r).selected) list.Remove(r);
}

// The same column again reverses the order; another column sorts ascending.
void FrmBatchFillCell::lvwResult_ColumnClick(int column) {
    forms::ListView& list = lvwResult();
    const bool again = column == last_result_column_;
    list.SetSortKey(column);
    list.SetSortOrder(again && list.Order() == forms::SortOrder::kAscending
                          ? forms::SortOrder::kDescending
                          : forms::SortOrder::kAscending);
    list.SetSorted(true);
    last_result_column_ = column;
}

}  // namespace qrv::batchfill
