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

// A sheet with an element of each kind whose areas follow inserts and
// deletes: an auto filter over A1:D10; a conditional format over B2:C4 and
// E6 with a formula; data validations over C3 (a list in $F$1:$F$3) and
// D5:D6 (between 0 and B5); hyperlinks in C3 and E5.
inline std::string KeptAreasSheetXml() {
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<dimension ref=\"A1:F10\"/><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
           "</sheetData><autoFilter ref=\"A1:D10\"/>"
           "<conditionalFormatting sqref=\"B2:C4 E6\"><cfRule type=\"expression\" "
           "priority=\"1\"><formula>$B2&gt;SUM($A$1:A1)</formula></cfRule>"
           "</conditionalFormatting>"
           "<dataValidations count=\"2\"><dataValidation type=\"list\" sqref=\"C3\">"
           "<formula1>$F$1:$F$3</formula1></dataValidation>"
           "<dataValidation type=\"whole\" operator=\"between\" sqref=\"D5:D6\">"
           "<formula1>0</formula1><formula2>B5</formula2></dataValidation></dataValidations>"
           "<hyperlinks><hyperlink ref=\"C3\" location=\"S!A1\" display=\"go\"/>"
           "<hyperlink ref=\"E5\" location=\"S!B1\"/></hyperlinks></worksheet>";
}

inline std::unique_ptr<Workbook> Read(const Bytes& bytes) {
    return ReadXlsx(bytes.data(), bytes.size());
}

}  // namespace qrv::sheet::testing
