/*
 * Decides whether a cell holds an expandable item by reading the batch-fill records stored as a
 * sheet property. Records are split on "||" and fields on ",". A record counts only when its first
 * field is 1, its direction is 1 (down) or 2 (across), and the cell's column (down) or row
 * (across) equals its code line or item line. The first such record whose code list holds the
 * cell's text sets one header position.
 */
#include "expansion/expandable_check.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/text.h"
#include "services/report_props.h"

namespace qrv::expansion {
namespace {

constexpr const char* kFillRecordProp = "RptBatchFillCell";
constexpr std::size_t kRecordFields = 6;

std::vector<std::string> Split(const std::string& s, const std::string& by) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Split("a*b*", "*") gives "a", "b" and "": the part after the last separator is always kept.
    for (std::size_t at; (at = s.find(by, start)) != std::string::npos; start = at + by.size())
        parts.push_back(s.substr(start, at - start));
    parts.push_back(s.substr(start));
    return parts;
}

std::optional<long> Whole(const std::string& field) {
    auto value = text::ParseNumber(field);
    // A field that does not parse as a whole number yields no value, so its record is skipped.
    auto whole = value ? text::ToLong(*value) : std::nullopt;
    return whole ? std::optional<long>(*whole) : std::nullopt;
}

bool Lists(const std::string& codes, const std::string& code) {
    for (const std::string& listed : Split(codes, "*"))
        if (listed == code) return true;
    return false;
}

}  // namespace

bool CheckExpandable(Spreadsheet& book, long sheet_index, long row, long col,
                     HeaderPositions& positions) {
    positions = HeaderPositions{};
    try {
        const Variant records = GetRptProp(kFillRecordProp, book, sheet_index);
        if (!records.IsString() || text::Trim(records.AsString()).empty()) return false;
        const Variant value = book.SheetList().Item(sheet_index)->Cells(row, col)->CellValue();
        const std::string code = value.IsEmpty() ? "" : value.ToText();
        for (const std::string& record : Split(records.AsString(), "||")) {
            const std::vector<std::string> f = Split(record, ",");
            if (f.size() < kRecordFields || Whole(f[0]) != 1) continue;
            const auto direction = Whole(f[1]);
            const auto code_line = Whole(f[2]);
            const auto item_line = Whole(f[3]);
            if (!direction || !code_line || !item_line) continue;
            const bool across = *direction == 2;
            if (!across && *direction != 1) continue;
            const long mouse = across ? row : col;
            const bool account = mouse == *code_line;
            if (!account && mouse != *item_line) continue;
            if (!Lists(account ? f[4] : f[5], code)) continue;
            (across ? (account ? positions.AcctCodeRow : positions.ItemCodeRow)
                    : (account ? positions.AcctCodeCol : positions.ItemCodeCol)) = mouse;
            return true;
        }
    } catch (const std::exception&) {
        positions = HeaderPositions{};
    }
    return false;
}

}  // namespace qrv::expansion
