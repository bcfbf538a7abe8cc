// Packages made part by part for the reader's tests: a valid one-sheet
// package with one part replaced, and a worksheet part from its pieces.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sheet/xlsx.h"
#include "sheet/zip_reader.h"
#include "sheet/zip_writer.h"

namespace qrv::sheet::testing {

using Parts = std::map<std::string, std::string>;
using Bytes = std::vector<std::uint8_t>;

inline constexpr const char* kSheetPart = "xl/worksheets/sheet1.xml";

// Every entry of an archive, inflated within `limits`.
inline Parts ReadZip(const Bytes& bytes, const ZipLimits& limits = {}) {
    ZipReader zip(bytes.data(), bytes.size(), limits);
    Parts parts;
    for (const auto& [name, index] : zip.entries()) parts[name] = zip.Read(name);
    return parts;
}

inline Parts ValidParts() {
    Workbook book;
    book.AddSheet("S").CellAt(1, 1).kind = Cell::Kind::Number;
    Bytes bytes = WriteXlsx(book);
    return ReadZip(bytes);
}

inline Bytes Zip(const Parts& parts) {
    ZipEntries entries(parts.begin(), parts.end());
    return WriteZip(entries);
}

// The valid package with one part replaced (or removed, for nullopt).
inline Bytes With(const std::string& path, std::optional<std::string> content) {
    Parts parts = ValidParts();
    if (content)
        parts[path] = *content;
    else
        parts.erase(path);
    return Zip(parts);
}

inline std::string SheetXml(const std::string& dimension, const std::string& data) {
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<dimension ref=\"" +
           dimension + "\"/><sheetData>" + data + "</sheetData></worksheet>";
}

inline std::string CellXml(const std::string& ref, const std::string& attrs,
                           const std::string& inner) {
    return "<row r=\"1\"><c r=\"" + ref + "\"" + attrs + ">" + inner + "</c></row>";
}

inline std::unique_ptr<Workbook> Read(const Bytes& bytes) {
    return ReadXlsx(bytes.data(), bytes.size());
}

}  // namespace qrv::sheet::testing
