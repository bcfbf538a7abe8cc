/*
 * Keeps the report in two forms that move together: the engine control book_ and content_, its
 * .xlsx bytes. Every change goes through Load, which sets the control first, so a rejected
 * workbook leaves both as they were. Open and SaveAs track the file path and the modified flag.
 * ApplyToolResult and Undo keep a single step back.
 */
#include "gui/report_document.h"

#include <QFile>
#include <QSaveFile>

#include "qrvvesmar/error.h"

namespace qrv::gui {
namespace {

Error FileError(const QString& what, const QString& path, const QString& why) {
    return Error(errnum::kApplicationDefined, (what + " " + path + ": " + why).toStdString(),
                 "qrvvesmar-desk");
}

}  // namespace

// content_ starts as the new control's own content, so the two agree from the start.
ReportDocument::ReportDocument() : content_(book_.BookContent()) {}

void ReportDocument::Load(Variant content) {
    book_.SetBookContent(content);  // raises, keeping the old workbook, on bad bytes
    content_ = std::move(content);
}

void ReportDocument::Open(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw FileError("Cannot read", path, file.errorString());
    const QByteArray bytes = file.readAll();
    Load(Variant(Bytes(bytes.begin(), bytes.end())));
    // The path and the undo step change only after Load has succeeded.
    path_ = path;
    before_tool_.reset();
    modified_ = false;
}

void ReportDocument::SaveAs(const QString& path) {
    const Bytes bytes = content_.AsBytes();
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A short write
    // also counts as failure.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.commit())
        throw FileError("Cannot write", path, file.errorString());
    path_ = path;
    modified_ = false;
}

bool ReportDocument::ApplyToolResult(const Variant& result) {
    if (result.type() != Variant::Type::Blob) return false;
    // The copy is taken before Load; if Load raises, before_tool_ still holds the earlier undo
    // step.
    Variant before = content_;
    Load(result);
    before_tool_ = std::move(before);
    modified_ = true;
    return true;
}

void ReportDocument::Undo() {
    if (!before_tool_) return;
    Load(*before_tool_);
    // Undo is a single step with no redo, and the report stays modified.
    before_tool_.reset();
    modified_ = true;
}

long ReportDocument::SheetCount() const { return static_cast<long>(book_.book().sheets.size()); }

QString ReportDocument::SheetName(long index) const {
    // Sheets are numbered from 1; at() raises std::out_of_range for an index outside the workbook.
    return QString::fromStdString(
        book_.book().sheets.at(static_cast<std::size_t>(index - 1))->name());
}

}  // namespace qrv::gui
