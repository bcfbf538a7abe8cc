/*
 * Reads the shared strings part by streaming it through ItemReader, which joins the text of each
 * <si> into one decoded entry of a StringPool. Writing goes through SharedStringWriter: Index
 * gives each referenced pool id a position and counts references, then repeated Next calls return
 * the part in pieces. The first piece carries the counts as they stand at that call, so indexing
 * is finished before Next starts. The table is closed in the piece holding the last item.
 */
#include "sheet/xlsx_shared_strings.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "platform/text.h"
#include "sheet/limits.h"
#include "sheet/xlsx_error.h"
#include "sheet/xml_reader.h"
#include "sheet/xml_stream.h"
#include "sheet/xml_writer.h"

namespace qrv::sheet {
namespace {

constexpr std::string_view kNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Texts are handed out once a piece has grown past this many bytes.
constexpr std::size_t kPieceBytes = 64 * 1024;

// Collects the plain text of each <si>: its <t>, or the <t> of each run
// <r>; phonetic runs (<rPh>) and anything else are left out.
class ItemReader : public XmlHandler {
  public:
    explicit ItemReader(StringPool& texts) : texts_(texts) {}

    void StartElement(std::string_view name, const XmlAttributes&) override {
        std::string_view local = LocalName(name);
        ++depth_;
        // Any root other than <sst> fails the read.
        if (depth_ == 1 && local != "sst")
            FailRead("the shared strings part is not a string table");
        if (depth_ == 2) {
            in_item_ = local == "si";
            joined_.clear();
        }
        // <si><t> or <si><r><t>
        collecting_ = in_item_ && local == "t" && (depth_ == 3 || (depth_ == 4 && in_run_));
        if (depth_ == 3) in_run_ = local == "r";
    }
    void EndElement(std::string_view) override {
        // An <si> without any <t> still adds an empty text, so pool positions stay in step with
        // the item numbers the cells use.
        if (depth_ == 2 && in_item_) texts_.Add(CellTextFromFile(joined_));
        if (depth_ == 3) in_run_ = false;
        collecting_ = false;
        --depth_;
    }
    void Text(std::string_view text) override {
        if (!collecting_) return;
        // A byte bound checked while joining, so a huge item fails before all of it is kept; the
        // exact character count is checked after decoding in CellTextFromFile.
        if (joined_.size() + text.size() > 7 * static_cast<std::size_t>(kMaxCellText))
            FailRead("a cell text is longer than " + std::to_string(kMaxCellText) + " characters");
        joined_.append(text);
    }

  private:
    StringPool& texts_;
    std::string joined_;
    int depth_ = 0;
    bool in_item_ = false, in_run_ = false, collecting_ = false;
};

}  // namespace

std::string CellTextFromFile(std::string_view raw) {
    std::string decoded = DecodeCellText(raw);
    // The character count is taken only when the byte size already exceeds the limit, which skips
    // the count for most texts.
    if (decoded.size() > static_cast<std::size_t>(kMaxCellText) &&
        text::Len(decoded) > kMaxCellText)
        FailRead("a cell text is longer than " + std::to_string(kMaxCellText) + " characters");
    return decoded;
}

StringPool ReadSharedStrings(std::string_view bytes) {
    StringPool texts;
    texts.Reserve(0, bytes.size() / 2);
    ItemReader items(texts);
    XmlStreamParser parser(items, "sharedStrings");
    parser.Feed(bytes);
    parser.Finish();
    return texts;
}

std::uint32_t SharedStringWriter::Index(std::uint32_t id) {
    ++references_;
    // A mapped value of 0 means the id has not been seen, so stored indexes are one-based. For
    // example, ids 7, 9, 7 return 0, 1, 0 and leave references_ at 3.
    std::uint32_t& index = index_of_[id];
    if (index == 0) {
        ids_.push_back(id);
        index = static_cast<std::uint32_t>(ids_.size());
    }
    return index - 1;
}

std::string_view SharedStringWriter::Next() {
    xml_.Clear();
    if (!started_) {
        started_ = true;
        xml_.Start("sst").Attr("xmlns", kNamespace);
        xml_.Attr("count", static_cast<std::int64_t>(references_));
        xml_.Attr("uniqueCount", static_cast<std::int64_t>(ids_.size()));
    }
    // The size is checked before each item, so a piece can run past kPieceBytes by one item.
    for (; written_ < ids_.size() && xml_.size() < kPieceBytes; ++written_) {
        std::string_view t = pool_.View(ids_[written_]);
        xml_.Start("si").Start("t");
        // Leading or trailing whitespace needs xml:space="preserve", or a reader may drop it.
        bool keep_blanks = !t.empty() && (std::isspace(static_cast<unsigned char>(t.front())) ||
                                          std::isspace(static_cast<unsigned char>(t.back())));
        if (keep_blanks) xml_.Attr("xml:space", "preserve");
        xml_.Text(EncodeCellText(t));
        xml_.End();
        xml_.End();
    }
    // closed_ keeps later calls from writing a second end tag; they return an empty piece instead.
    if (written_ == ids_.size() && !closed_) {
        closed_ = true;
        xml_.End();
    }
    return xml_.view();
}

}  // namespace qrv::sheet
