/*
 * Opens the ledger a PropsString names and reshapes query results for the server classes. Open
 * parses the location and hands it to the opener given at construction; the session keeps the
 * location next to the opened database. ParseParentFilter reduces a filter text to a bounded id or
 * raises kCommandFailed. The converters turn 0/1 columns into Booleans and share one field-name
 * list among all records built from a table.
 */
#include "suite/ledger_access.h"

#include <cctype>

#include "platform/text.h"
#include "qrvvesmar/error.h"
#include "suite/ledger_errors.h"

namespace qrv::suite {
namespace {

constexpr std::string_view kParentKey = "FParentID";
constexpr std::size_t kMaxIdDigits = 9;

// Column names match without regard to case; null stays null and any nonzero number becomes true.
void TurnBoolean(RecordTable& table, std::initializer_list<const char*> fields) {
    for (const char* field : fields) {
        for (std::size_t c = 0; c < table.names.size(); ++c) {
            if (!text::EqualsNoCase(table.names[c], field)) continue;
            for (auto& row : table.rows)
                if (!row[c].IsNull()) row[c] = Variant(row[c].ToLong() != 0);
        }
    }
}

[[noreturn]] void BadFilter(const std::string& filter) {
    throw Error(ledger_error::kCommandFailed,
                "The filter is not of the form \" FParentID=<id>\": \"" + filter + "\"", "Ledger");
}

}  // namespace

LedgerSession LedgerAccess::Open(const std::string& props) const {
    // Parsing comes first, so a bad PropsString raises before anything is opened.
    LedgerSession session{ParseLedgerLocation(props), nullptr};
    session.db = opener_(session.location);
    return session;
}

std::int32_t ParseParentFilter(const std::string& filter) {
    std::string s = text::Trim(filter);
    // At least one character must follow the key.
    if (s.size() <= kParentKey.size() ||
        !text::EqualsNoCase(s.substr(0, kParentKey.size()), kParentKey))
        BadFilter(filter);
    std::string rest = text::Trim(s.substr(kParentKey.size()));
    if (rest.empty() || rest[0] != '=') BadFilter(filter);
    std::string digits = text::Trim(rest.substr(1));
    // At most nine digits, so 999999999 is the largest id and stol cannot overflow an int32; "
    // fparentid = 007 " gives 7.
    if (digits.empty() || digits.size() > kMaxIdDigits) BadFilter(filter);
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) BadFilter(filter);
    return static_cast<std::int32_t>(std::stol(digits));
}

Recordset ToRecordset(RecordTable table, std::initializer_list<const char*> boolean_fields) {
    TurnBoolean(table, boolean_fields);
    return Recordset(std::move(table));
}

RecordItem ToSingleRecord(RecordTable table, std::initializer_list<const char*> boolean_fields,
                          const std::string& what) {
    // Checked before conversion, so an empty table never reaches front().
    if (table.rows.empty())
        throw Error(ledger_error::kNoSuchRecord, "No record of " + what, "Ledger");
    TurnBoolean(table, boolean_fields);
    // Every row except the first is dropped.
    auto names = std::make_shared<const std::vector<std::string>>(std::move(table.names));
    return RecordItem(names, std::move(table.rows.front()));
}

RecordList ToRecordList(RecordTable table) {
    auto names = std::make_shared<const std::vector<std::string>>(std::move(table.names));
    RecordList list;
    // Rows are moved, so the table is left empty.
    for (auto& row : table.rows) list.Append(RecordItem(names, std::move(row)));
    return list;
}

}  // namespace qrv::suite
