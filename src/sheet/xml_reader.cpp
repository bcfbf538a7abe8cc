/*
 * Shared helpers over pugixml for the part readers. They parse a part after refusing DTDs, and
 * they find roots and children by local name so that prefixes do not matter. They locate
 * relationship ids under either relationships namespace, serialize a subtree as standalone XML
 * that carries its inherited namespace declarations, and flatten attributes to "name=value;..."
 * strings. They also parse integers, doubles, booleans and escaped cell text strictly. Failures go
 * through FailRead with the part's name. Nodes are handles into the document from ParseXml and are
 * usable only while that document lives.
 */
#include "sheet/xml_reader.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "sheet/xlsx_error.h"

namespace qrv::sheet {
namespace {

constexpr std::string_view kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelationshipsNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// This is accepted by RelationshipId as well as the transitional URI.
constexpr std::string_view kStrictRelationshipsNs =
    "http://purl.oclc.org/ooxml/officeDocument/relationships";

// The namespace URI bound to `prefix` at `node`.
std::string_view NamespaceOf(pugi::xml_node node, std::string_view prefix) {
    // An empty prefix looks up the default namespace declaration.
    std::string attr = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    // The walk goes upward from the node, so the nearest declaration wins. The result is empty
    // when none binds the prefix.
    for (pugi::xml_node n = node; n; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(attr.c_str())) return a.value();
    return {};
}

// Declarations the writer puts on the root of every part it writes.
bool IsWrittenOnRoot(std::string_view name, std::string_view uri) {
    // Only exact name and URI pairs match, so a prefix bound to another URI is still copied by
    // OuterXml.
    return (name == "xmlns" && uri == kMainNs) || (name == "xmlns:r" && uri == kRelationshipsNs);
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Emits at most three bytes. The only caller passes codes up to 0xFFFF, with surrogates already
// replaced.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Refuses document type and entity declarations before anything is parsed.
void CheckNoDoctype(std::string_view bytes, std::string_view part) {
    // A plain byte search run before parsing, so either marker anywhere in the bytes, even inside
    // a comment, rejects the part.
    if (bytes.find("<!DOCTYPE") != std::string_view::npos ||
        bytes.find("<!ENTITY") != std::string_view::npos)
        FailRead("the part " + std::string(part) + " declares a document type or entities");
}

void CheckParsed(const pugi::xml_parse_result& result, std::string_view part) {
    // The message carries pugixml's description and the byte offset where parsing stopped.
    if (!result)
        FailRead("the part " + std::string(part) + " is not well-formed XML (" +
                 result.description() + " at byte " + std::to_string(result.offset) + ")");
}

// Whether `name` is one of the blank-separated names of `list`.
bool Listed(std::string_view list, std::string_view name) {
    // Splits on single spaces, and an empty list matches nothing. For example, "horizontal
    // vertical" matches "vertical" but not "vert".
    for (std::size_t start = 0; start < list.size();) {
        std::size_t end = list.find(' ', start);
        if (end == std::string_view::npos) end = list.size();
        if (list.substr(start, end - start) == name) return true;
        start = end + 1;
    }
    return false;
}

// Adds "name=value" to `joined` unless the name has a prefix, is listed in
// `skip`, or the value holds the separator.
void AppendJoined(std::string& joined, std::string_view name, std::string_view value,
                  std::string_view skip) {
    // Prefixed attributes and xmlns are left out, because OuterXml handles namespaces and the
    // flattened form has no place for them.
    if (name.find(':') != std::string_view::npos || name == "xmlns") return;
    // A value containing ';' is dropped whole, since it would break the joined format.
    if (Listed(skip, name) || value.find(';') != std::string_view::npos) return;
    if (!joined.empty()) joined += ';';
    joined.append(name).append("=").append(value);
}

// parse_ws_pcdata_single keeps whitespace-only text when it is an element's only child, so text
// that is just blanks survives.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

}  // namespace

// The document is heap-allocated so that node handles into it stay valid when the result is moved.
XmlDocument ParseXml(std::string_view bytes, std::string_view part) {
    CheckNoDoctype(bytes, part);
    auto doc = std::make_unique<pugi::xml_document>();
    CheckParsed(doc->load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_utf8),
                part);
    return doc;
}

pugi::xml_node RootElement(const pugi::xml_document& doc, std::string_view name,
                           std::string_view part) {
    pugi::xml_node root = doc.document_element();
    // Only the local name is compared, so a prefixed root such as "x:workbook" passes.
    if (!root || LocalName(root) != name)
        FailRead("the part " + std::string(part) + " is not a " + std::string(name) + " part");
    return root;
}

// Cuts at the first colon: "x:sheet" gives "sheet", and a name without a colon comes back
// unchanged.
std::string_view LocalName(std::string_view name) {
    std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string_view LocalName(pugi::xml_node node) { return LocalName(std::string_view(node.name())); }

// Returns the first matching element, or a null node whose children and attributes are empty, so
// callers can chain without checking.
pugi::xml_node ChildNamed(pugi::xml_node node, std::string_view local) {
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element && LocalName(child) == local) return child;
    return {};
}

// Any prefixed attribute whose local part is "id" and whose prefix resolves to either
// relationships namespace. An unprefixed id is ignored.
std::string_view RelationshipId(pugi::xml_node node) {
    for (pugi::xml_attribute a : node.attributes()) {
        std::string_view name = a.name();
        std::size_t colon = name.find(':');
        if (colon == std::string_view::npos || name.substr(colon + 1) != "id") continue;
        std::string_view ns = NamespaceOf(node, name.substr(0, colon));
        if (ns == kRelationshipsNs || ns == kStrictRelationshipsNs) return a.value();
    }
    return {};
}

std::string OuterXml(pugi::xml_node node) {
    pugi::xml_document copy;
    pugi::xml_node element = copy.append_copy(node);
    // Ancestors are walked from nearest to farthest, and a declaration is added only when the copy
    // lacks that name. This way the nearest binding wins and the copy stays well-formed on its
    // own.
    for (pugi::xml_node n = node.parent(); n; n = n.parent())
        for (pugi::xml_attribute a : n.attributes()) {
            std::string_view name = a.name();
            if (name.substr(0, 5) == "xmlns" && !element.attribute(a.name()) &&
                !IsWrittenOnRoot(name, a.value()))
                element.append_attribute(a.name()) = a.value();
        }
    std::ostringstream out;
    // format_raw prints without indentation or added whitespace, so the text stays as read.
    element.print(out, "", pugi::format_raw);
    return out.str();
}

std::string JoinAttributes(pugi::xml_node node, std::string_view skip) {
    std::string joined;
    for (pugi::xml_attribute a : node.attributes()) AppendJoined(joined, a.name(), a.value(), skip);
    return joined;
}

std::string JoinAttributes(const XmlAttributes& attributes, std::string_view skip) {
    std::string joined;
    attributes.ForEach([&](std::string_view name, std::string_view value) {
        AppendJoined(joined, name, value, skip);
    });
    return joined;
}

std::optional<std::int64_t> ToInteger(std::string_view text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects empty text, a leading '+', surrounding blanks, trailing characters and values
    // outside int64. For example, "12" gives 12, while "12a" and " 12" give nothing.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> ToDouble(std::string_view text) {
    // One leading '+' is allowed, which from_chars alone would refuse.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan", so non-finite results are refused here, as is overflow
    // such as "1e400".
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Anything else, including "", "yes" or "TRUE", gives the fallback.
bool ToBool(std::string_view text, bool fallback) {
    if (text == "1" || text == "true") return true;
    if (text == "0" || text == "false") return false;
    return fallback;
}

std::string DecodeCellText(std::string_view text) {
    // Text without "_x" is returned as is, without scanning.
    if (text.find("_x") == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape is exactly '_', 'x', four hex digits and '_'. For example, "_x00E9_" gives
        // code 0xE9, appended as the bytes 0xC3 0xA9.
        bool escape = i + 6 < text.size() && text[i] == '_' && text[i + 1] == 'x' &&
                      IsHexDigit(text[i + 2]) && IsHexDigit(text[i + 3]) &&
                      IsHexDigit(text[i + 4]) && IsHexDigit(text[i + 5]) && text[i + 6] == '_';
        if (!escape) {
            out += text[i];
            continue;
        }
        unsigned code = 0;
        // This cannot fail, because the four characters were just checked to be hex digits.
        std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16);
        // A lone surrogate has no UTF-8 form, so it becomes U+FFFD.
        bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        AppendUtf8(out, surrogate ? 0xFFFD : code);
        // Together with the loop's ++i, this skips the seven characters of the escape.
        i += 6;
    }
    return out;
}

}  // namespace qrv::sheet
