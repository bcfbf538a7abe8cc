// The content types part ([Content_Types].xml): which type each part has.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace qrv::sheet {

namespace content_type {
constexpr std::string_view kPart = "[Content_Types].xml";
constexpr std::string_view kWorkbook =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
constexpr std::string_view kWorksheet =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
constexpr std::string_view kStyles =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
constexpr std::string_view kSharedStrings =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
constexpr std::string_view kRelationships =
    "application/vnd.openxmlformats-package.relationships+xml";
constexpr std::string_view kXml = "application/xml";
}  // namespace content_type

class ContentTypes {
  public:
    // Reads the part. Raises qrv::Error (errnum::kBadWorkbook) when it is
    // not well-formed.
    static ContentTypes Read(std::string_view bytes);

    // The type of the part at `path` (no leading "/"): its override, else
    // the default of its extension, else "".
    std::string TypeOf(std::string_view path) const;

  private:
    std::map<std::string, std::string> defaults_;   // lower-case extension -> type
    std::map<std::string, std::string> overrides_;  // lower-case path -> type
};

// The part listing "rels" and "xml" as defaults and one override per part
// in `types` (path -> type).
std::string WriteContentTypes(const std::map<std::string, std::string>& types);

}  // namespace qrv::sheet
