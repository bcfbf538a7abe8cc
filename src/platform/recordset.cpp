/*
 * Holds the query result in a shared read-only table and a cursor position_ that runs from -1
 * (before the first row) to RecordCount (after the last). A field read resolves the name to a
 * column, through the fallback if needed, and then indexes the current row. Each Move call checks
 * the cursor before it steps by one or jumps to an end.
 */
#include "platform/recordset.h"

#include "platform/text.h"
#include "qrvvesmar/error.h"

namespace qrv {
namespace {

[[noreturn]] void NoCurrentRecord() {
    throw Error(errnum::kNoCurrentRecord,
                "Either BOF or EOF is True, or the current record has been deleted");
}

}  // namespace

Recordset::Recordset(RecordTable table, FieldFallback fallback)
    : table_(std::make_shared<const RecordTable>(std::move(table))),
      fallback_(std::move(fallback)) {}

std::optional<std::size_t> Recordset::Column(const std::string& name) const {
    for (std::size_t i = 0; i < table_->names.size(); ++i)
        if (text::EqualsNoCase(table_->names[i], name)) return i;
    return std::nullopt;
}

const Variant& Recordset::Field(const std::string& name) const {
    std::optional<std::size_t> column = Column(name);
    // The fallback is asked only when the table lacks the name, and its answer is looked up once
    // and not fed back to it: with a column FName and a fallback mapping FName_en to FName,
    // Field("FName_en") reads FName.
    if (!column && fallback_) {
        std::string stand_in = fallback_(name);
        if (!stand_in.empty()) column = Column(stand_in);
    }
    // The name is checked before the cursor, so an unknown field raises 3265 even on an empty
    // recordset.
    if (!column)
        throw Error(errnum::kFieldNotFound, "Item cannot be found in the collection: " + name);
    if (IsBOF() || IsEOF()) NoCurrentRecord();
    return table_->rows[static_cast<std::size_t>(position_)][*column];
}

void Recordset::MoveNext() {
    if (IsEOF()) NoCurrentRecord();
    // From the last row, position_ becomes RecordCount, which is EOF.
    ++position_;
}

void Recordset::MovePrevious() {
    // From row 0 the cursor steps to -1, which is BOF; from EOF it lands on the last row.
    if (position_ < 0 || RecordCount() == 0) NoCurrentRecord();
    --position_;
}

void Recordset::MoveFirst() {
    if (RecordCount() == 0) NoCurrentRecord();
    position_ = 0;
}

void Recordset::MoveLast() {
    if (RecordCount() == 0) NoCurrentRecord();
    position_ = RecordCount() - 1;
}

}  // namespace qrv
