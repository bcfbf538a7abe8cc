// The report-style list view: rows of a text and sub-items under column
// headers, each row with a tag, a selection mark and a tick; sorting by the
// text of one column. One row at most is the current row (the one holding
// the focus rectangle, which the list reports as its selected item); it
// stays current when sorting moves it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/control.h"

namespace qrv::forms {

struct ListItem {
    // Column 0 is the item's text, columns 1 and up its sub-items; an unset
    // sub-item reads as "".
    const std::string& SubItem(int column) const;
    void SetSubItem(int column, const std::string& value);

    std::string text;
    std::vector<std::string> sub_items;  // sub_items[0] is column 1
    std::string key;
    std::string tag;
    bool selected = false;
    bool checked = false;
    // Whether this is the list's current row; ListView keeps it to one row.
    bool current = false;
};

struct ColumnHeader {
    std::string text;
    int width = 1440;  // twips
};

enum class SortOrder { kAscending, kDescending };

class ListView : public Control {
  public:
    using Control::Control;

    // Rows are numbered from 0 in display order; Add and every change of the
    // sort settings keep that order sorted while Sorted is on.
    ListItem& Add(const std::string& text);
    // Raises qrv::Error 35600 ("Index out of bounds") outside the list.
    ListItem& Item(int row);
    const ListItem& Item(int row) const;
    // Removing the current row, or every row, leaves no current row.
    void Remove(int row);
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    const std::vector<ListItem>& Items() const { return items_; }

    // The rows whose selection mark is set, in display order.
    std::vector<int> SelectedRows() const;

    // The current row, or -1.
    int SelectedItem() const;
    // Makes `row` the current row and sets its selection mark, as a click
    // does (a list without multi_select then clears the other marks); -1
    // leaves no row current. Raises qrv::Error 35600 outside the list.
    void SetSelectedItem(int row);

    bool Sorted() const { return sorted_; }
    int SortKey() const { return sort_key_; }
    SortOrder Order() const { return sort_order_; }
    void SetSorted(bool sorted);
    void SetSortKey(int column);
    void SetSortOrder(SortOrder order);

    std::vector<ColumnHeader> column_headers;
    bool multi_select = true;
    bool checkboxes = false;
    int back_color = 0xFFFFFF;  // 0xRRGGBB

    Handler on_click;
    Handler on_dbl_click;
    // Called with the clicked column, counting from 0.
    std::function<void(int column)> on_column_click;

  private:
    std::function<bool(const ListItem&, const ListItem&)> RowOrder() const;
    void Sort();

    std::vector<ListItem> items_;
    bool sorted_ = false;
    int sort_key_ = 0;
    SortOrder sort_order_ = SortOrder::kAscending;
};

}  // namespace qrv::forms
