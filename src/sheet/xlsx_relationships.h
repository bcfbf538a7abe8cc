// The relationship parts (.rels) of a package: reading them with their
// targets resolved to package paths, and writing them back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sheet/workbook.h"

namespace qrv::sheet::rel {

// Relationship types, matched by their last segment so that the strict
// variant of the format reads the same.
constexpr std::string_view kOfficeDocument = "officeDocument";
constexpr std::string_view kWorksheet = "worksheet";
constexpr std::string_view kStyles = "styles";
constexpr std::string_view kSharedStrings = "sharedStrings";
constexpr std::string_view kCalcChain = "calcChain";

// The full type URI of a relationship the writer creates.
std::string TypeUri(std::string_view kind);
// Whether `r` has the type whose last segment is `kind`.
bool Is(const Relationship& r, std::string_view kind);

// "xl/_rels/workbook.xml.rels" for "xl/workbook.xml"; "_rels/.rels" for "".
std::string PartPath(std::string_view part);

// `target` resolved against the folder of the part `source` ("" for the
// package), as a package path without the leading "/"; nullopt when it
// leaves the package.
std::optional<std::string> ResolveTarget(std::string_view source, std::string_view target);

// The relationships of the part `source` as stored in `bytes`. Raises
// qrv::Error (errnum::kBadWorkbook) for malformed XML or an internal
// target outside the package.
Relationships Read(std::string_view bytes, std::string_view source);
std::string Write(const Relationships& relationships);

// An id that `relationships` does not use yet ("rId7").
std::string FreeId(const Relationships& relationships);

}  // namespace qrv::sheet::rel
