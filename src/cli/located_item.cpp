/*
 * Loads the report into a workbook control, checks that the cell holds an expandable item and
 * locates it. The caller's change then runs on that sheet in place, and the book's new content is
 * returned. If either the check or Locate fails, the not-expandable message is shown and nothing
 * is returned.
 */
#include "cli/located_item.h"

#include "platform/message_service.h"
#include "services/login_context.h"
#include "services/translate.h"
#include "sheet/xws_control.h"

namespace qrv::cli {

std::optional<Variant> ChangeItem(const Variant& report, long sheet_index, sheet::CellPos cell,
                                  const std::function<void(const LocatedItem&)>& change) {
    sheet::XwsControl book;
    book.SetBookContent(report);
    const long row = static_cast<long>(cell.row), col = static_cast<long>(cell.col);
    expansion::HeaderPositions positions;
    // CheckExpandable fills positions, which both ItemExpansion and the change then use.
    if (expansion::CheckExpandable(book, sheet_index, row, col, positions)) {
        auto sheet = book.SheetList().Item(sheet_index);
        const std::string props = GetPropsString();
        expansion::ItemExpansion item(*sheet, positions, row, col, props);
        if (item.Locate()) {
            change({*sheet, positions, item, row, col, props});
            return book.BookContent();
        }
    }
    // Reached when the expandable check fails and also when Locate fails.
    GlobalMessageService().ShowMessage(TransText(expansion::kNotExpandableMessage));
    return std::nullopt;
}

}  // namespace qrv::cli
