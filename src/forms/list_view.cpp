/*
 * Keeps the rows in one vector in display order, and each row carries its own selection and
 * current flags. A row number is therefore just its position, and sorting moves the flags with
 * their rows. Add inserts at the sorted place while sorting is on. Each sort setter re-sorts
 * through Sort, which does nothing while sorting is off. Both Item overloads and Remove share one
 * bounds check that raises the index-out-of-bounds error.
 */
#include "forms/list_view.h"

#include <algorithm>

#include "platform/text.h"
#include "qrvvesmar/error.h"

namespace qrv::forms {
namespace {

constexpr long kIndexOutOfBounds = 35600;

}  // namespace

const std::string& ListItem::SubItem(int column) const {
    // Static, so the reference returned for a missing sub-item outlives the call.
    static const std::string kNone;
    if (column == 0) return text;
    const auto at = static_cast<std::size_t>(column - 1);
    return column > 0 && at < sub_items.size() ? sub_items[at] : kNone;
}

void ListItem::SetSubItem(int column, const std::string& value) {
    if (column == 0) {
        text = value;
        return;
    }
    const auto at = static_cast<std::size_t>(column - 1);
    // Grows the list to reach the column: setting column 3 on a row with no sub-items leaves
    // columns 1 and 2 as empty texts.
    if (sub_items.size() <= at) sub_items.resize(at + 1);
    sub_items[at] = value;
}

ListItem& ListView::Add(const std::string& value) {
    ListItem item;
    item.text = value;
    if (!sorted_) return items_.emplace_back(std::move(item));
    // A new row goes after the rows it does not sort before, so equal rows
    // keep the order they came in.
    auto at = std::upper_bound(items_.begin(), items_.end(), item, RowOrder());
    // The returned reference points into items_, so a later Add or Remove can invalidate it.
    return *items_.insert(at, std::move(item));
}

const ListItem& ListView::Item(int row) const {
    if (row < 0 || row >= Count()) throw Error(kIndexOutOfBounds, "Index out of bounds", Ref());
    return items_[static_cast<std::size_t>(row)];
}

ListItem& ListView::Item(int row) {
    return const_cast<ListItem&>(static_cast<const ListView&>(*this).Item(row));
}

void ListView::Remove(int row) {
    // Called only for its bounds check, so a bad row raises before anything is erased.
    Item(row);
    items_.erase(items_.begin() + row);
}

std::vector<int> ListView::SelectedRows() const {
    std::vector<int> rows;
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<std::size_t>(i)].selected) rows.push_back(i);
    return rows;
}

int ListView::SelectedItem() const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<std::size_t>(i)].current) return i;
    return -1;
}

void ListView::SetSelectedItem(int row) {
    // With -1 the loop only clears every current flag; selection marks stay as they are.
    if (row != -1) Item(row);
    for (int i = 0; i < Count(); ++i) {
        ListItem& item = items_[static_cast<std::size_t>(i)];
        item.current = i == row;
        if (i == row)
            item.selected = true;
        else if (!multi_select && row != -1)
            item.selected = false;
    }
}

void ListView::SetSorted(bool sorted) {
    sorted_ = sorted;
    Sort();
}

void ListView::SetSortKey(int column) {
    sort_key_ = column;
    Sort();
}

void ListView::SetSortOrder(SortOrder order) {
    sort_order_ = order;
    Sort();
}

std::function<bool(const ListItem&, const ListItem&)> ListView::RowOrder() const {
    // Rows compare by the text of the sort column, letters without regard to
    // case, as the list view of the desktop sorts them.
    return [key = sort_key_, ascending = sort_order_ == SortOrder::kAscending](const ListItem& a,
                                                                               const ListItem& b) {
        // Each comparison builds upper-cased copies of both texts.
        const std::string x = text::UCase(a.SubItem(key));
        const std::string y = text::UCase(b.SubItem(key));
        return ascending ? x < y : y < x;
    };
}

void ListView::Sort() {
    // Stable, so rows that compare equal keep their present order; with sorting off the order left
    // by earlier calls stays.
    if (sorted_) std::stable_sort(items_.begin(), items_.end(), RowOrder());
}

}  // namespace qrv::forms
