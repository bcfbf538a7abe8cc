// Recordset: a list of records read by field name through a cursor, as the
// servers return their lists. The cursor starts on the first record; it can
// move forward and backward. BOF is true before the first record, EOF after
// the last; an empty recordset is at BOF and EOF at once. (The members are
// IsBOF and IsEOF because EOF is a macro of the C library.)
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qrvvesmar/variant.h"

namespace qrv {

// The field names and the rows of a query result, as the data layer hands
// them to the servers.
struct RecordTable {
    std::vector<std::string> names;
    std::vector<std::vector<Variant>> rows;  // each row has names.size() values
};

// Names the field that answers for a field the table lacks, or gives "" when
// none does: a server whose records answer a whole family of names (such as
// FName_<language>) from one column says so here.
using FieldFallback = std::function<std::string(const std::string& name)>;

class Recordset {
  public:
    Recordset() : Recordset(RecordTable{}) {}
    explicit Recordset(RecordTable table, FieldFallback fallback = {});

    long RecordCount() const { return static_cast<long>(table_->rows.size()); }
    bool IsBOF() const { return position_ < 0 || RecordCount() == 0; }
    bool IsEOF() const { return position_ >= RecordCount(); }

    // The value of the named field of the current record, the name compared
    // without regard to case; a name the table lacks is looked up as the
    // fallback names it. Raises 3265 for an unknown field and 3021 when there
    // is no current record (BOF or EOF).
    const Variant& Field(const std::string& name) const;

    // Moving past either end sets BOF or EOF; moving from a position that is
    // already past that end, or MoveFirst/MoveLast on an empty recordset,
    // raises 3021.
    void MoveNext();
    void MovePrevious();
    void MoveFirst();
    void MoveLast();

  private:
    std::optional<std::size_t> Column(const std::string& name) const;

    std::shared_ptr<const RecordTable> table_;
    FieldFallback fallback_;
    long position_ = 0;
};

}  // namespace qrv
