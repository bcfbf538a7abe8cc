// XmlWriter: the only code that spells XML for the package writer. It
// appends to one growing text: start tags, attributes, escaped text and raw
// XML carried through, closing an element as "/>" when it got no content.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qrv::sheet {

class XmlWriter {
  public:
    enum class Opening : std::uint8_t { Declaration, Fragment };
    // Starts with the XML declaration, or with nothing for a fragment.
    explicit XmlWriter(Opening opening = Opening::Declaration);

    // REQUIRES: `name` outlives the element (a literal, or a name the caller keeps).
    XmlWriter& Start(std::string_view name);
    XmlWriter& Attr(std::string_view name, std::string_view value);
    XmlWriter& Attr(std::string_view name, const char* value) {
        return Attr(name, std::string_view(value));
    }
    XmlWriter& Attr(std::string_view name, std::int64_t value);
    // An attribute whose value needs no escaping (digits, cell names): the
    // cells' hot path skips scanning it.
    XmlWriter& PlainAttr(std::string_view name, std::string_view value);
    XmlWriter& NumberAttr(std::string_view name, double value);
    // "name=value" pairs joined by ";" (see JoinAttributes).
    XmlWriter& JoinedAttrs(std::string_view joined);
    void Text(std::string_view text);
    void Number(double value);
    // An element carried through as read.
    void Raw(std::string_view xml);
    void End();
    // <name>text</name>
    void TextElement(std::string_view name, std::string_view text);
    // <name>text</name> for a text that needs no escaping (digits).
    void PlainElement(std::string_view name, std::string_view text);

    std::string Take() { return std::move(out_); }
    // The text written so far, and its length.
    std::string_view view() const { return out_; }
    std::size_t size() const { return out_.size(); }
    // Forgets the text written so far, keeping its memory for what follows:
    // a part handed out in pieces. Elements still open close as usual.
    void Clear() { out_.clear(); }

  private:
    void CloseStartTag();

    std::string out_;
    std::vector<std::string_view> open_;
    bool in_start_tag_ = false;
};

// Appends `text` escaped for XML element content, or for an attribute value
// in double quotes; characters XML cannot carry are left out.
void AppendEscaped(std::string& out, std::string_view text, bool attribute);

// A cell text ready for XML: characters XML cannot carry become "_xHHHH_",
// and a literal "_xHHHH_" is protected as "_x005F_xHHHH_".
std::string EncodeCellText(std::string_view text);

// The shortest decimal text that reads back as the same double.
std::string FormatDouble(double value);
// The same, written into `buffer`; the text is valid while it is.
std::string_view FormatDouble(double value, char (&buffer)[32]);

}  // namespace qrv::sheet
