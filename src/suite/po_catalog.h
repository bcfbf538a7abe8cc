// Reading gettext PO message catalogs.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace qrv::suite {

// Source text (msgid) -> translation (msgstr).
using PoCatalog = std::unordered_map<std::string, std::string>;

// Parses the text of a PO file. Understood: comments ("#..."), entries of
// msgid and msgstr, strings continued on the following lines ("..."), and the
// C escapes \n \t \r \a \b \f \v \" \\ inside strings. Kept: every entry with
// a non-empty msgid and msgstr that is not marked "#, fuzzy"; the header entry
// (empty msgid) and untranslated entries are left out.
// Raises qrv::Error 321 naming `origin` and the line for anything else: an
// unknown keyword, msgctxt or plural forms, an unclosed string, an unknown
// escape, a msgid without msgstr, a repeated msgid.
PoCatalog ParsePo(std::string_view text, const std::string& origin);

}  // namespace qrv::suite
