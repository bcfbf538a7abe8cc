// Report properties: settings the component keeps inside the report, so that
// they travel with the workbook. Each is a defined name of the workbook (no
// sheet given) or of one sheet, whose stored text holds the value encoded:
//   ="ENCODE_<encoded value>"
// The encoding is the suite's value encoder (BLOBKIT.BlobKitCtrl.1), created
// anew for every encode and decode. A stored text without the "ENCODE_"
// prefix is taken as a plain value.
//
// Properties the component uses: "__RptIsAudit__" (workbook), and per sheet
// "__SelfDsn__", "SqlText" and "RptBatchFillCell".
//
// GetRptProp, SetRptProp and EnsureRptProp each run under an error handler of
// their own: like every such procedure they clear the thread's pending error
// (Err()) when they start and when they end.
#pragma once

#include <optional>
#include <string>

#include "platform/spreadsheet.h"
#include "qrvvesmar/variant.h"

namespace qrv {

// The decoded value of property `name` of the workbook (`sheet` empty) or of
// sheet `sheet` (counting from 1). Never raises: a missing property, a sheet
// that does not exist, an unreadable control or a failing decoder give Empty.
Variant GetRptProp(const std::string& name, Spreadsheet& control,
                   std::optional<long> sheet = std::nullopt);

// Stores `value` encoded, wrapped as ="...", under `name` at the chosen level,
// creating the name (hidden) when it does not exist. Name protection
// ("DisableNameProtect") is lifted around the write and set back to False in
// any case. Never raises: every failing step is skipped; a failing write, or
// a value that cannot be encoded (Null), leaves the property as it was.
void SetRptProp(const std::string& name, const Variant& value, Spreadsheet& control,
                std::optional<long> sheet = std::nullopt);

// Creates the property, hidden, holding "ENCODE_" and the encoding of a single
// blank (not wrapped), unless it can already be read. It then reads back as
// " ". Does not touch name protection. Never raises.
void EnsureRptProp(const std::string& name, Spreadsheet& control,
                   std::optional<long> sheet = std::nullopt);

// "ENCODE_" and the encoding of `value`'s text, whatever the text: one that
// begins with "ENCODE_" itself is encoded too, so that it reads back as it
// was. Raises when the encoder fails (Null).
std::string EncodeValue(const Variant& value);

// `value` with a ="..." wrapping removed and, when what is left begins with
// "ENCODE_", decoded; any other value comes back as it is. Raises when the
// decoder fails.
Variant DecodeValue(const Variant& value);

}  // namespace qrv
