/*
 * Reads .rels parts into a map keyed by relationship id. Each internal target is percent-decoded
 * and resolved against the source part's folder into a package path without the leading "/". Write
 * puts them back, with internal targets made absolute again. Is matches a type by its last URI
 * segment, PartPath finds the .rels part of a part, and FreeId picks an unused "rId" name.
 */
#include "sheet/xlsx_relationships.h"

#include <vector>

#include "sheet/xlsx_error.h"
#include "sheet/xml_reader.h"
#include "sheet/xml_writer.h"

namespace qrv::sheet::rel {
namespace {

constexpr std::string_view kTypeBase =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr std::string_view kPackageNs =
    "http://schemas.openxmlformats.org/package/2006/relationships";

// The -1 result lets PercentDecode copy a '%' that is not followed by two hex digits unchanged.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Targets are URIs: "%20" stands for a blank in a part name.
std::string PercentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The test i + 2 < size needs both digits present, so "a%20b" becomes "a b" while a
        // trailing "%2" stays as written.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string TypeUri(std::string_view kind) { return std::string(kTypeBase) + std::string(kind); }

// Requires a '/' just before the matched suffix, so a type ending in "xstyles" is not "styles". A
// type that equals `kind` exactly has no room for the '/' and does not match.
bool Is(const Relationship& r, std::string_view kind) {
    std::string_view type = r.type;
    return type.size() > kind.size() && type.substr(type.size() - kind.size()) == kind &&
           type[type.size() - kind.size() - 1] == '/';
}

std::string PartPath(std::string_view part) {
    std::size_t slash = part.rfind('/');
    std::string_view folder = slash == std::string_view::npos ? "" : part.substr(0, slash + 1);
    std::string_view file = slash == std::string_view::npos ? part : part.substr(slash + 1);
    return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

std::optional<std::string> ResolveTarget(std::string_view source, std::string_view target) {
    std::string decoded = PercentDecode(target);
    std::string_view rest = decoded;
    std::vector<std::string_view> segments;
    // A leading "/" makes the target package-absolute, so the source's folder is not used.
    if (!rest.empty() && rest.front() == '/') {
        rest.remove_prefix(1);
    } else {
        std::size_t slash = source.rfind('/');
        // The folder becomes the starting segments; "xl/worksheets/sheet1.xml" gives xl and
        // worksheets.
        std::string_view folder = slash == std::string_view::npos ? "" : source.substr(0, slash);
        for (std::size_t start = 0; start < folder.size();) {
            std::size_t end = std::min(folder.find('/', start), folder.size());
            segments.push_back(folder.substr(start, end - start));
            start = end + 1;
        }
    }
    // The <= visits the last segment even when `rest` has no slash. Empty and "." segments are
    // dropped, and ".." pops one. For source "xl/workbook.xml", "../docProps/app.xml" gives
    // "docProps/app.xml", but "../../x" pops past the root and yields nullopt.
    for (std::size_t start = 0; start <= rest.size();) {
        std::size_t end = std::min(rest.find('/', start), rest.size());
        std::string_view segment = rest.substr(start, end - start);
        start = end + 1;
        if (segment.empty() || segment == ".") continue;
        if (segment != "..") {
            segments.push_back(segment);
        } else if (segments.empty()) {
            return std::nullopt;
        } else {
            segments.pop_back();
        }
    }
    std::string path;
    for (std::string_view segment : segments) path.append(path.empty() ? "" : "/").append(segment);
    // A target that reduces to nothing, such as "." from the package root, is refused like one
    // that leaves the package.
    if (path.empty()) return std::nullopt;
    return path;
}

Relationships Read(std::string_view bytes, std::string_view source) {
    std::string part = PartPath(source);
    XmlDocument doc = ParseXml(bytes, part);
    pugi::xml_node root = RootElement(*doc, "Relationships", part);
    Relationships relationships;
    for (pugi::xml_node node : root.children()) {
        // Children other than Relationship are skipped; the prefix is ignored.
        if (LocalName(node) != "Relationship") continue;
        Relationship r;
        std::string id = node.attribute("Id").value();
        r.type = node.attribute("Type").value();
        // Only the exact value "External" marks a target external, and such a target keeps its
        // text unresolved.
        r.external = std::string_view(node.attribute("TargetMode").value()) == "External";
        std::string_view target = node.attribute("Target").value();
        if (r.external) {
            r.target = target;
        } else {
            std::optional<std::string> path = ResolveTarget(source, target);
            if (!path) FailRead("the part " + part + " points outside the package");
            r.target = std::move(*path);
        }
        // An empty or repeated id fails the read instead of replacing the earlier entry.
        if (id.empty() || !relationships.emplace(id, std::move(r)).second)
            FailRead("the part " + part + " has a missing or repeated relationship id");
    }
    return relationships;
}

std::string Write(const Relationships& relationships) {
    XmlWriter xml;
    xml.Start("Relationships").Attr("xmlns", kPackageNs);
    for (const auto& [id, r] : relationships) {
        xml.Start("Relationship").Attr("Id", id).Attr("Type", r.type);
        // Internal targets get a leading "/" so that they resolve the same from whichever .rels
        // part holds them.
        if (r.external)
            xml.Attr("Target", r.target).Attr("TargetMode", "External");
        else
            xml.Attr("Target", "/" + r.target);
        xml.End();
    }
    xml.End();
    return xml.Take();
}

std::string FreeId(const Relationships& relationships) {
    // The search starts at size + 1, which is free at once when the ids are rId1 to rIdN. Because
    // only size() ids exist, at most size() + 1 candidates are tried.
    for (std::size_t n = relationships.size() + 1;; ++n) {
        std::string id = "rId" + std::to_string(n);
        if (!relationships.count(id)) return id;
    }
}

}  // namespace qrv::sheet::rel
