// Writes a zip archive in memory: deflated entries in the order given, with
// a fixed time stamp so that equal workbooks give equal bytes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qrv::sheet {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;  // name, bytes

// Raises qrv::Error (errnum::kBadWorkbook) only when the zip library fails
// (out of memory).
std::vector<std::uint8_t> WriteZip(const ZipEntries& entries);

}  // namespace qrv::sheet
