/*
 * Reads and writes the package's content types part. `Read` keys Default entries by lower-cased
 * extension and Override entries by lower-cased part name without its leading slash. `TypeOf`
 * tries an override first, then the default for the path's extension, and gives "" when neither
 * matches. `WriteContentTypes` always writes defaults for "rels" and "xml", plus one override per
 * given path.
 */
#include "sheet/xlsx_content_types.h"

#include "platform/text.h"
#include "sheet/xml_reader.h"
#include "sheet/xml_writer.h"

namespace qrv::sheet {
namespace {

constexpr std::string_view kNamespace =
    "http://schemas.openxmlformats.org/package/2006/content-types";

std::string Extension(std::string_view path) {
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.rfind('/');
    // The dot must fall in the last path segment: "xl/a.b/sheet" gives "", while "xl/Sheet1.XML"
    // gives "xml".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return "";
    return text::LCase(path.substr(dot + 1));
}

}  // namespace

ContentTypes ContentTypes::Read(std::string_view bytes) {
    XmlDocument doc = ParseXml(bytes, content_type::kPart);
    pugi::xml_node root = RootElement(*doc, "Types", content_type::kPart);
    ContentTypes types;
    for (pugi::xml_node node : root.children()) {
        std::string type = node.attribute("ContentType").value();
        if (LocalName(node) == "Default") {
            types.defaults_[text::LCase(node.attribute("Extension").value())] = type;
        } else if (LocalName(node) == "Override") {
            std::string_view name = node.attribute("PartName").value();
            // The slash is stripped so that the keys match package paths, which `TypeOf` receives
            // without it.
            if (!name.empty() && name.front() == '/') name.remove_prefix(1);
            types.overrides_[text::LCase(name)] = type;
        }
    }
    return types;
}

std::string ContentTypes::TypeOf(std::string_view path) const {
    // Lower-casing here, as in `Read`, makes the lookup ignore case.
    auto found = overrides_.find(text::LCase(path));
    if (found != overrides_.end()) return found->second;
    auto by_extension = defaults_.find(Extension(path));
    return by_extension == defaults_.end() ? std::string() : by_extension->second;
}

std::string WriteContentTypes(const std::map<std::string, std::string>& types) {
    XmlWriter xml;
    xml.Start("Types").Attr("xmlns", kNamespace);
    xml.Start("Default")
        .Attr("Extension", "rels")
        .Attr("ContentType", content_type::kRelationships);
    xml.End();
    xml.Start("Default").Attr("Extension", "xml").Attr("ContentType", content_type::kXml);
    xml.End();
    for (const auto& [path, type] : types) {
        // The map's paths have no leading slash, so one is added back for the part name.
        xml.Start("Override").Attr("PartName", "/" + path).Attr("ContentType", type);
        xml.End();
    }
    xml.End();
    return xml.Take();
}

}  // namespace qrv::sheet
