#include "suite/sql_expansion.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

namespace qrv::suite {
namespace {

constexpr std::size_t kSaturated = std::size_t{1} << 60;

enum class Kind { kName, kPunct, kOther };

struct Token {
    Kind kind;
    std::string text;  // kName: folded to lower case; kPunct: the character
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsNameStart(char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u >= 0x80;
}
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '$'; }
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Splits the text into names (words and quoted identifiers), punctuation and
// everything else (strings, numbers, parameters), dropping blanks and
// comments, as the dialect's own scanner does.
class Lexer {
  public:
    Lexer(std::string_view sql, const SqlLexing& lexing) : s_(sql), lexing_(lexing) {}

    std::vector<Token> Run() {
        std::vector<Token> tokens;
        bool pg = lexing_.dialect == SqlDialect::kPostgres;
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (IsSpace(c)) {
                ++i_;
            } else if (Starts("--")) {
                std::size_t end = s_.find('\n', i_);
                i_ = end == std::string_view::npos ? s_.size() : end + 1;
            } else if (Starts("/*")) {
                SkipBlockComment(pg);
            } else if (c == '\'') {
                SkipQuoted('\'', lexing_.backslash_strings);
                tokens.push_back({Kind::kOther, ""});
            } else if (c == '"' || (!pg && c == '`')) {
                tokens.push_back({Kind::kName, Lower(Quoted(c))});
            } else if (!pg && c == '[') {
                std::size_t end = s_.find(']', i_ + 1);
                std::size_t stop = end == std::string_view::npos ? s_.size() : end;
                tokens.push_back({Kind::kName, Lower(s_.substr(i_ + 1, stop - i_ - 1))});
                i_ = end == std::string_view::npos ? s_.size() : end + 1;
            } else if (pg && c == '$') {
                PostgresDollar(tokens);
            } else if (!pg && (c == '$' || c == '@' || c == ':' || c == '#' || c == '?')) {
                SqliteVariable();
                tokens.push_back({Kind::kOther, ""});
            } else if (IsNameStart(c)) {
                std::size_t start = i_;
                while (i_ < s_.size() && IsNameChar(s_[i_])) ++i_;
                std::string_view word = s_.substr(start, i_ - start);
                // E'...': a string with backslash escapes.
                if (pg && (word == "e" || word == "E") && i_ < s_.size() && s_[i_] == '\'') {
                    SkipQuoted('\'', true);
                    tokens.push_back({Kind::kOther, ""});
                } else {
                    tokens.push_back({Kind::kName, Lower(word)});
                }
            } else if (c >= '0' && c <= '9') {
                while (i_ < s_.size() && (IsNameChar(s_[i_]) || s_[i_] == '.')) ++i_;
                tokens.push_back({Kind::kOther, ""});
            } else {
                tokens.push_back({Kind::kPunct, std::string(1, c)});
                ++i_;
            }
        }
        return tokens;
    }

  private:
    bool Starts(std::string_view prefix) const { return s_.substr(i_, prefix.size()) == prefix; }

    // PostgreSQL's block comments nest; SQLite's end at the first "*/".
    void SkipBlockComment(bool nested) {
        int depth = 0;
        while (i_ < s_.size()) {
            if (Starts("/*") && (nested || depth == 0)) {
                ++depth;
                i_ += 2;
            } else if (Starts("*/")) {
                i_ += 2;
                if (--depth == 0) return;
            } else {
                ++i_;
            }
        }
    }

    // Skips a text quoted with `quote`, a doubled quote standing for one.
    void SkipQuoted(char quote, bool backslash) {
        for (++i_; i_ < s_.size(); ++i_) {
            if (backslash && s_[i_] == '\\') {
                ++i_;
            } else if (s_[i_] == quote) {
                if (i_ + 1 < s_.size() && s_[i_ + 1] == quote) {
                    ++i_;
                } else {
                    ++i_;
                    return;
                }
            }
        }
    }

    std::string Quoted(char quote) {
        std::size_t start = i_ + 1;
        SkipQuoted(quote, false);
        std::string text;
        for (std::size_t k = start; k < i_ && k < s_.size(); ++k) {
            if (s_[k] == quote && k + 1 < i_ && s_[k + 1] == quote) ++k;
            if (!(s_[k] == quote && k + 1 == i_)) text.push_back(s_[k]);
        }
        return text;
    }

    // $1 (a parameter) or a dollar-quoted string $tag$...$tag$.
    void PostgresDollar(std::vector<Token>& tokens) {
        std::size_t j = i_ + 1;
        if (j < s_.size() && s_[j] >= '0' && s_[j] <= '9') {
            while (j < s_.size() && s_[j] >= '0' && s_[j] <= '9') ++j;
            i_ = j;
            tokens.push_back({Kind::kOther, ""});
            return;
        }
        if (j < s_.size() && IsNameStart(s_[j]))
            while (j < s_.size() && IsNameChar(s_[j]) && s_[j] != '$') ++j;
        if (j < s_.size() && s_[j] == '$') {
            std::string_view tag = s_.substr(i_, j - i_ + 1);
            std::size_t end = s_.find(tag, j + 1);
            i_ = end == std::string_view::npos ? s_.size() : end + tag.size();
            tokens.push_back({Kind::kOther, ""});
            return;
        }
        tokens.push_back({Kind::kPunct, "$"});
        ++i_;
    }

    // SQLite's named parameters: $name (with "::" parts and a "(...)"
    // suffix that runs to a blank or ")"), @name, :name, #name, ?NNN.
    void SqliteVariable() {
        bool dollar = s_[i_] == '$';
        std::size_t n = 0;
        for (++i_; i_ < s_.size(); ++i_) {
            char c = s_[i_];
            if (IsNameChar(c)) {
                ++n;
            } else if (dollar && c == '(' && n > 0) {
                while (i_ < s_.size() && !IsSpace(s_[i_]) && s_[i_] != ')') ++i_;
                if (i_ < s_.size() && s_[i_] == ')') ++i_;
                return;
            } else if (dollar && c == ':' && i_ + 1 < s_.size() && s_[i_ + 1] == ':') {
                ++i_;
            } else {
                return;
            }
        }
    }

    std::string_view s_;
    SqlLexing lexing_;
    std::size_t i_ = 0;
};

struct Definition {
    std::string name;
    std::size_t begin, end;  // the tokens of "( ... )" after AS
};

bool IsWord(const Token& t, const char* word) { return t.kind == Kind::kName && t.text == word; }
bool IsPunct(const Token& t, char c) { return t.kind == Kind::kPunct && t.text[0] == c; }

// For each "(", the index of the ")" that closes it (the last token when
// none does).
std::vector<std::size_t> Closings(const std::vector<Token>& tokens) {
    std::vector<std::size_t> closing(tokens.size(), tokens.size() - 1), open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (IsPunct(tokens[i], '(')) open.push_back(i);
        if (IsPunct(tokens[i], ')') && !open.empty()) {
            closing[open.back()] = i;
            open.pop_back();
        }
    }
    return closing;
}

// Every "name [(columns)] AS [NOT] [MATERIALIZED] ( ... )": the WITH queries
// (and, harmlessly, the named windows of WINDOW name AS (...)), in the order
// they end.
std::vector<Definition> Definitions(const std::vector<Token>& tokens) {
    std::vector<std::size_t> closing = Closings(tokens);
    std::vector<Definition> found;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != Kind::kName) continue;
        std::size_t j = i + 1;
        if (j < tokens.size() && IsPunct(tokens[j], '(')) j = closing[j] + 1;
        if (j >= tokens.size() || !IsWord(tokens[j], "as")) continue;
        ++j;
        if (j < tokens.size() && IsWord(tokens[j], "not")) ++j;
        if (j < tokens.size() && IsWord(tokens[j], "materialized")) ++j;
        if (j >= tokens.size() || !IsPunct(tokens[j], '(')) continue;
        found.push_back({tokens[i].text, j, closing[j]});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Definition& a, const Definition& b) { return a.end < b.end; });
    return found;
}

std::size_t Add(std::size_t a, std::size_t b) { return std::min(a + b, kSaturated); }

class Expansion {
  public:
    // Sizes the definitions in the order they end: a reference names only a
    // definition that ended before it, whose size is then known.
    explicit Expansion(const std::vector<Token>& tokens) : tokens_(tokens) {
        for (const Definition& d : Definitions(tokens)) {
            std::size_t size = Size(d.begin, d.end + 1);
            auto& known = by_name_[d.name];
            known.push_back({d.end, std::max(size, known.empty() ? 0 : known.back().largest)});
        }
    }

    // The tokens of [begin, end) with every reference replaced.
    std::size_t Size(std::size_t begin, std::size_t end) const {
        std::size_t size = end - begin;
        for (std::size_t i = begin; i < end; ++i) {
            if (tokens_[i].kind != Kind::kName) continue;
            auto found = by_name_.find(tokens_[i].text);
            if (found == by_name_.end()) continue;
            // The largest definition of the name that ended before i.
            const auto& known = found->second;
            auto after =
                std::lower_bound(known.begin(), known.end(), i,
                                 [](const Known& k, std::size_t at) { return k.end < at; });
            if (after != known.begin()) size = Add(size, std::prev(after)->largest);
        }
        return size;
    }

  private:
    struct Known {
        std::size_t end;      // where a definition of the name ends
        std::size_t largest;  // the largest size of the name's definitions so far
    };
    const std::vector<Token>& tokens_;
    std::unordered_map<std::string, std::vector<Known>> by_name_;
};

}  // namespace

std::size_t ExpandedTokens(std::string_view sql, const SqlLexing& lexing) {
    std::vector<Token> tokens = Lexer(sql, lexing).Run();
    if (tokens.empty()) return 0;
    return Expansion(tokens).Size(0, tokens.size());
}

}  // namespace qrv::suite
