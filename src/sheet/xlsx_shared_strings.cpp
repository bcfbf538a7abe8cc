#include "sheet/xlsx_shared_strings.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "platform/text.h"
#include "sheet/limits.h"
#include "sheet/xlsx_error.h"
#include "sheet/xml_reader.h"
#include "sheet/xml_writer.h"

namespace qrv::sheet {
namespace {

constexpr std::string_view kNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// The low bits of a slot that hold an index.
constexpr std::uint64_t kIndexBits = 0xFFFFFFFF;
// Texts are handed out once a piece has grown past this many bytes.
constexpr std::size_t kPieceBytes = 64 * 1024;

// The plain text of an <si>: its <t>, or the <t> of each run <r>; phonetic
// runs are left out. A plain <t> is not copied.
std::string_view ItemText(pugi::xml_node item, std::string& joined) {
    pugi::xml_node first = item.first_child();
    if (first && !first.next_sibling() && LocalName(first) == "t") return first.text().get();
    joined.clear();
    for (pugi::xml_node child : item.children()) {
        if (LocalName(child) == "t")
            joined += child.text().get();
        else if (LocalName(child) == "r")
            joined += ChildNamed(child, "t").text().get();
    }
    return joined;
}

}  // namespace

std::string CellTextFromFile(std::string_view raw) {
    std::string decoded = DecodeCellText(raw);
    if (decoded.size() > static_cast<std::size_t>(kMaxCellText) &&
        text::Len(decoded) > kMaxCellText)
        FailRead("a cell text is longer than " + std::to_string(kMaxCellText) + " characters");
    return decoded;
}

std::vector<std::string> ReadSharedStrings(std::string_view bytes) {
    XmlDocument doc = ParseXml(bytes, "sharedStrings");
    pugi::xml_node root = RootElement(*doc, "sst", "sharedStrings");
    std::vector<std::string> texts;
    std::string joined;
    for (pugi::xml_node item : root.children())
        if (LocalName(item) == "si") texts.push_back(CellTextFromFile(ItemText(item, joined)));
    return texts;
}

std::uint32_t SharedStringWriter::Index(std::string_view text) {
    ++references_;
    if (4 * (texts_.size() + 1) > 3 * slots_.size())  // at most 3/4 full
        Grow(std::max<std::size_t>(1024, 2 * slots_.size()));
    std::uint64_t hash = std::hash<std::string_view>()(text);
    std::uint64_t tag = hash & ~kIndexBits;
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        std::uint64_t slot = slots_[i];
        if (slot == 0) {
            texts_.push_back(text);
            slots_[i] = tag | texts_.size();
            return static_cast<std::uint32_t>(texts_.size() - 1);
        }
        std::size_t index = (slot & kIndexBits) - 1;
        if ((slot & ~kIndexBits) == tag && texts_[index] == text)
            return static_cast<std::uint32_t>(index);
    }
}

void SharedStringWriter::Reserve(std::size_t texts) {
    texts_.reserve(texts_.size() + texts);
    std::size_t slots = std::max<std::size_t>(1024, slots_.size());
    while (3 * slots < 4 * (texts_.size() + texts + 1)) slots *= 2;
    if (slots > slots_.size()) Grow(slots);
}

void SharedStringWriter::Grow(std::size_t slots) {
    slots_.assign(slots, 0);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t index = 0; index < texts_.size(); ++index) {
        std::uint64_t hash = std::hash<std::string_view>()(texts_[index]);
        std::size_t i = hash & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = (hash & ~kIndexBits) | (index + 1);
    }
}

std::string_view SharedStringWriter::Next() {
    xml_.Clear();
    if (!started_) {
        started_ = true;
        xml_.Start("sst").Attr("xmlns", kNamespace);
        xml_.Attr("count", static_cast<std::int64_t>(references_));
        xml_.Attr("uniqueCount", static_cast<std::int64_t>(texts_.size()));
    }
    for (; written_ < texts_.size() && xml_.size() < kPieceBytes; ++written_) {
        std::string_view t = texts_[written_];
        xml_.Start("si").Start("t");
        bool keep_blanks = !t.empty() && (std::isspace(static_cast<unsigned char>(t.front())) ||
                                          std::isspace(static_cast<unsigned char>(t.back())));
        if (keep_blanks) xml_.Attr("xml:space", "preserve");
        xml_.Text(EncodeCellText(t));
        xml_.End();
        xml_.End();
    }
    if (written_ == texts_.size() && !closed_) {
        closed_ = true;
        xml_.End();
    }
    return xml_.view();
}

}  // namespace qrv::sheet
