// The XML reading layer of the package reader: parses a part safely (no
// document type declarations, so no entity expansion) and gives the small
// helpers the part readers share. Element and attribute names are matched by
// their local name, so that a part written with namespace prefixes reads the
// same.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sheet/xml_stream.h"

namespace qrv::sheet {

using XmlDocument = std::unique_ptr<pugi::xml_document>;

// Parses `bytes` (UTF-8). Raises qrv::Error (errnum::kBadWorkbook) naming
// `part` when the text holds a DOCTYPE or an entity declaration, or is not
// well-formed XML.
XmlDocument ParseXml(std::string_view bytes, std::string_view part);

// The root element, which must have the local name `name`.
pugi::xml_node RootElement(const pugi::xml_document& doc, std::string_view name,
                           std::string_view part);

// The name without its namespace prefix.
std::string_view LocalName(std::string_view name);
std::string_view LocalName(pugi::xml_node node);
// The first child element with this local name, or an empty node.
pugi::xml_node ChildNamed(pugi::xml_node node, std::string_view local);
// The value of the attribute "id" in the relationships namespace ("r:id").
std::string_view RelationshipId(pugi::xml_node node);

// The element as XML text, carrying the namespace declarations of its
// ancestors so that it stands on its own, except the two every written part
// declares on its root (the main and the relationships namespace).
std::string OuterXml(pugi::xml_node node);

// The attributes of `node` without a namespace prefix and not listed in
// `skip` (names separated by blanks), as "name=value" pairs joined by ";".
// A value holding ";" is left out, as the joined form cannot carry it.
std::string JoinAttributes(pugi::xml_node node, std::string_view skip);
std::string JoinAttributes(const XmlAttributes& attributes, std::string_view skip);

// Strict readers of attribute and element values: the whole text must be
// the number. nullopt for anything else.
std::optional<std::int64_t> ToInteger(std::string_view text);
std::optional<double> ToDouble(std::string_view text);  // finite values only
// "1"/"true" and "0"/"false"; `fallback` for an absent or other value.
bool ToBool(std::string_view text, bool fallback);

// A text of a cell or shared string with the escapes "_xHHHH_" decoded.
std::string DecodeCellText(std::string_view text);

}  // namespace qrv::sheet
