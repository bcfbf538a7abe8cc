/*
 * Owns the workbook and the collection objects that expose it, and maps the control's content and
 * switches onto the model.
 */
#include "sheet/xws_control.h"

#include "platform/text.h"
#include "qrvvesmar/error.h"
#include "sheet/xlsx.h"
#include "sheet/xws_names.h"
#include "sheet/xws_sheets.h"

namespace qrv::sheet {

std::unique_ptr<Workbook> NewWorkbook() {
    auto book = std::make_unique<Workbook>();
    book->AddSheet("Sheet1");
    return book;
}

// sheets_ and names_ are built after book_ and refer to this control, not the workbook; scope -1
// gives the workbook's own names.
XwsControl::XwsControl()
    : book_(NewWorkbook()),
      sheets_(std::make_unique<XwsSheets>(*this)),
      names_(std::make_unique<XwsNames>(*this, -1)) {}

XwsControl::~XwsControl() = default;

Variant XwsControl::BookContent() const { return Variant(WriteXlsx(*book_)); }

void XwsControl::SetBookContent(const Variant& blob) {
    if (blob.type() != Variant::Type::Blob)
        throw Error(errnum::kBadWorkbook, "The report is not a workbook (expected .xlsx bytes)");
    const Bytes& bytes = blob.AsBytes();
    // ReadXlsx runs before the assignment, so a failed read keeps book_; the clipboard's bound
    // area belongs to the replaced workbook, so it is dropped.
    book_ = ReadXlsx(bytes.data(), bytes.size());
    clipboard_.reset();
}

Sheets& XwsControl::SheetList() { return *sheets_; }

Names& XwsControl::BookNames() { return *names_; }

bool XwsControl::Switch(const std::string& name) const {
    // The only switch; its name is matched case-insensitively.
    if (text::EqualsNoCase(name, "DisableNameProtect")) return disable_name_protect_;
    throw Error(errnum::kApplicationDefined, "Unknown switch " + name);
}

void XwsControl::SetSwitch(const std::string& name, bool on) {
    if (!text::EqualsNoCase(name, "DisableNameProtect"))
        throw Error(errnum::kApplicationDefined, "Unknown switch " + name);
    disable_name_protect_ = on;
}

}  // namespace qrv::sheet
