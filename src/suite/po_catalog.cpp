#include "suite/po_catalog.h"

#include <optional>

#include "qrvvesmar/error.h"

namespace qrv::suite {
namespace {

// The character that a backslash followed by `c` stands for in a PO string.
std::optional<char> Unescape(char c) {
    constexpr std::string_view kEscapes = "ntrabfv\"\\";
    constexpr std::string_view kMeanings = "\n\t\r\a\b\f\v\"\\";
    std::size_t at = kEscapes.find(c);
    if (at == std::string_view::npos) return std::nullopt;
    return kMeanings[at];
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && (IsSpace(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The parser walks the catalog line by line. An entry is complete once its
// msgstr has been read; it is stored when the next entry starts or the text
// ends, because continuation lines may still follow the msgstr keyword.
class Parser {
  public:
    explicit Parser(std::string origin) : origin_(std::move(origin)) {}

    PoCatalog Run(std::string_view text) {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ++line_;
            Line(TrimSpaces(text.substr(start, end - start)));
            start = end + 1;
        }
        Finish();
        return std::move(catalog_);
    }

  private:
    enum class Field { kNone, kMsgid, kMsgstr };

    void Line(std::string_view line) {
        if (line.empty()) return;
        if (line.front() == '#') {
            if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos)
                next_fuzzy_ = true;
            return;
        }
        if (line.front() == '"') return Continue(line);
        std::size_t space = line.find_first_of(" \t");
        std::string_view keyword = line.substr(0, space);
        std::string_view rest = space == std::string_view::npos ? "" : line.substr(space);
        if (keyword == "msgid") return StartEntry(rest);
        if (keyword == "msgstr") return StartTranslation(rest);
        Fail("unsupported keyword \"" + std::string(keyword) + "\"");
    }

    void StartEntry(std::string_view rest) {
        Finish();
        field_ = Field::kMsgid;
        fuzzy_ = next_fuzzy_;
        next_fuzzy_ = false;
        msgid_ = Quoted(TrimSpaces(rest));
        msgid_line_ = line_;
    }

    void StartTranslation(std::string_view rest) {
        if (field_ != Field::kMsgid) Fail("msgstr without a msgid before it");
        field_ = Field::kMsgstr;
        msgstr_ = Quoted(TrimSpaces(rest));
    }

    void Continue(std::string_view line) {
        if (field_ == Field::kNone) Fail("a string outside any entry");
        (field_ == Field::kMsgid ? msgid_ : msgstr_) += Quoted(line);
    }

    void Finish() {
        if (field_ == Field::kMsgid) {
            line_ = msgid_line_;
            Fail("msgid without msgstr");
        }
        if (field_ == Field::kMsgstr && !msgid_.empty() && !msgstr_.empty() && !fuzzy_) {
            if (!catalog_.emplace(msgid_, msgstr_).second) {
                line_ = msgid_line_;
                Fail("repeated msgid \"" + msgid_ + "\"");
            }
        }
        field_ = Field::kNone;
        msgid_.clear();
        msgstr_.clear();
    }

    // The content of one string literal that makes up the whole of `s`.
    std::string Quoted(std::string_view s) {
        if (s.size() < 2 || s.front() != '"') Fail("a quoted string was expected");
        std::string out;
        for (std::size_t i = 1; i < s.size(); ++i) {
            char c = s[i];
            if (c == '"') {
                if (i + 1 != s.size()) Fail("text after the closing quote");
                return out;
            }
            if (c == '\\') {
                if (++i == s.size()) break;
                std::optional<char> escaped = Unescape(s[i]);
                if (!escaped) Fail(std::string("unknown escape \\") + s[i]);
                c = *escaped;
            }
            out += c;
        }
        Fail("string not closed");
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw Error(errnum::kBadFileFormat, origin_ + ":" + std::to_string(line_) + ": " + what,
                    origin_);
    }

    std::string origin_;
    long line_ = 0;
    PoCatalog catalog_;
    Field field_ = Field::kNone;
    std::string msgid_, msgstr_;
    long msgid_line_ = 0;
    bool fuzzy_ = false;
    bool next_fuzzy_ = false;
};

}  // namespace

PoCatalog ParsePo(std::string_view text, const std::string& origin) {
    return Parser(origin).Run(text);
}

}  // namespace qrv::suite
