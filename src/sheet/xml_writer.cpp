/*
 * Builds XML text in one string for the package writer. Start opens a tag and leaves it open so
 * Attr calls can follow; the next Text, Raw, child Start or End decides whether it closes with '>'
 * or '/>'. The stack of open names lets End write the matching closing tag. AppendEscaped does the
 * escaping of element text and attribute values; EncodeCellText and FormatDouble prepare cell
 * texts and numbers.
 */
#include "sheet/xml_writer.h"

#include <charconv>
#include <cstdio>

namespace qrv::sheet {
namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Tab, LF and CR are the only bytes below 0x20 that XML 1.0 allows; every other one counts as a
// control here.
bool IsXmlControl(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

// Needs all seven bytes of "_xHHHH_" from i, so i + 6 must still lie inside the text.
bool StartsEscape(std::string_view text, std::size_t i) {
    return i + 6 < text.size() && text[i] == '_' && text[i + 1] == 'x' && IsHexDigit(text[i + 2]) &&
           IsHexDigit(text[i + 3]) && IsHexDigit(text[i + 4]) && IsHexDigit(text[i + 5]) &&
           text[i + 6] == '_';
}

// What stands for `c` in escaped text: nullptr when it stands for itself,
// "" when XML cannot carry it at all.
const char* Replacement(char c, bool attribute) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return attribute ? "&quot;" : nullptr;
        // In an attribute a literal LF or tab would read back as a space, so they go as character
        // references.
        case '\n':
            return attribute ? "&#10;" : nullptr;
        // CR is escaped in content too, since a parser turns a literal CR into LF.
        case '\r':
            return "&#13;";
        case '\t':
            return attribute ? "&#9;" : nullptr;
        default:
            return IsXmlControl(static_cast<unsigned char>(c)) ? "" : nullptr;
    }
}

}  // namespace

XmlWriter::XmlWriter(Opening opening) {
    if (opening == Opening::Declaration)
        out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
}

XmlWriter& XmlWriter::Start(std::string_view name) {
    CloseStartTag();
    out_ += '<';
    out_ += name;
    open_.push_back(name);
    in_start_tag_ = true;
    return *this;
}

// Appends to the start tag that Start left open, so it must come before any content of the
// element.
XmlWriter& XmlWriter::Attr(std::string_view name, std::string_view value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    AppendEscaped(out_, value, true);
    out_ += '"';
    return *this;
}

XmlWriter& XmlWriter::PlainAttr(std::string_view name, std::string_view value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    out_ += value;
    out_ += '"';
    return *this;
}

XmlWriter& XmlWriter::Attr(std::string_view name, std::int64_t value) {
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return PlainAttr(name, std::string_view(buf, end - buf));
}

XmlWriter& XmlWriter::NumberAttr(std::string_view name, double value) {
    return Attr(name, FormatDouble(value));
}

// Example: "a=1;b=x=y;=z;c" writes a="1" and b="x=y"; "=z" (no name) and "c" (no "=") are skipped.
XmlWriter& XmlWriter::JoinedAttrs(std::string_view joined) {
    while (!joined.empty()) {
        std::size_t end = joined.find(';');
        std::string_view pair = joined.substr(0, end);
        std::size_t eq = pair.find('=');
        if (eq != std::string_view::npos && eq > 0) Attr(pair.substr(0, eq), pair.substr(eq + 1));
        joined = end == std::string_view::npos ? std::string_view() : joined.substr(end + 1);
    }
    return *this;
}

void XmlWriter::Text(std::string_view text) {
    CloseStartTag();
    AppendEscaped(out_, text, false);
}

void XmlWriter::Number(double value) { Text(FormatDouble(value)); }

void XmlWriter::Raw(std::string_view xml) {
    CloseStartTag();
    out_ += xml;
}

// Must match an earlier Start; the name comes from the stack, which is why Start requires it to
// outlive the element.
void XmlWriter::End() {
    std::string_view name = open_.back();
    open_.pop_back();
    if (in_start_tag_) {
        out_ += "/>";
        in_start_tag_ = false;
        return;
    }
    out_ += "</";
    out_ += name;
    out_ += '>';
}

void XmlWriter::TextElement(std::string_view name, std::string_view text) {
    Start(name);
    Text(text);
    End();
}

// Bypasses both the stack and escaping, so the text must already be valid XML content.
void XmlWriter::PlainElement(std::string_view name, std::string_view text) {
    CloseStartTag();
    out_ += '<';
    out_ += name;
    out_ += '>';
    out_ += text;
    out_ += "</";
    out_ += name;
    out_ += '>';
}

void XmlWriter::CloseStartTag() {
    if (!in_start_tag_) return;
    out_ += '>';
    in_start_tag_ = false;
}

void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
    std::size_t plain = 0;  // start of the run not yet copied
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* replacement = Replacement(text[i], attribute);
        if (!replacement) continue;
        // Copies the unchanged run before the character in one append; a control gets an empty
        // replacement and so vanishes. Example: "a<b" appends "a", "&lt;", then "b".
        out.append(text.data() + plain, i - plain).append(replacement);
        plain = i + 1;
    }
    out.append(text.data() + plain, text.size() - plain);
}

std::string EncodeCellText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // CR is encoded along with the controls, while tab and LF are kept. Example: byte 0x01
        // becomes "_x0001_".
        if (IsXmlControl(c) || c == '\r') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "_x%04X_", c);
            out += buf;
        } else if (StartsEscape(text, i)) {
            out += "_x005F_";  // the escape of "_" itself
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string FormatDouble(double value) {
    char buf[32];
    return std::string(FormatDouble(value, buf));
}

std::string_view FormatDouble(double value, char (&buffer)[32]) {
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string_view(buffer, end - buffer);
}

}  // namespace qrv::sheet
