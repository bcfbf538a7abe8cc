// Every Chinese text that the code hands to TransText or TransText2 has a
// translation in every catalog. The component shows no text that does not
// pass through them, so every Chinese literal of its folders counts: texts
// reach the translation through constants (in headers too), tables, wrapper
// functions and form layouts as well as through literals in the call.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/text.h"
#include "suite/embedded_catalogs.h"
#include "suite/po_catalog.h"

namespace qrv::suite {
namespace {

// The folders of the component's own code; the others hold the stand-ins, whose
// Chinese literals are data (ledger names, sample cells).
constexpr const char* kComponentFolders[] = {"entry",    "expansion", "services",
                                             "platform", "analysis",  "batchfill"};

bool HasNonAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

// The lookup key of a source text, as the translation forms it.
std::string LookupKey(const std::string& source) {
    return text::Trim(text::Replace(text::Trim(source), "'", " "));
}

// The string literals (escapes left as written) between the parentheses of
// every TransText or TransText2 call in `code`.
std::vector<std::string> TranslatedLiterals(const std::string& code) {
    std::vector<std::string> literals;
    std::size_t at = 0;
    while ((at = code.find("TransText", at)) != std::string::npos) {
        at = code.find_first_not_of("2 ", at + 9);
        if (at == std::string::npos || code[at] != '(') continue;
        int depth = 0;
        for (; at < code.size(); ++at) {
            char c = code[at];
            if (c == '"') {
                std::size_t end = at + 1;
                while (end < code.size() && code[end] != '"') end += code[end] == '\\' ? 2 : 1;
                literals.push_back(code.substr(at + 1, end - at - 1));
                at = end;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                break;
            }
        }
    }
    return literals;
}

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The string literals of C++ `code` (escapes left as written), comments
// skipped. A raw string is taken whole; a "'" after a letter or digit is a
// digit separator or a prefix, any other one opens a character literal.
std::vector<std::string> StringLiterals(const std::string& code) {
    std::vector<std::string> literals;
    std::size_t at = 0;
    while (at < code.size()) {
        if (code.compare(at, 2, "//") == 0) {
            at = code.find('\n', at);
        } else if (code.compare(at, 2, "/*") == 0) {
            at = code.find("*/", at + 2);
            if (at != std::string::npos) at += 2;
        } else if (code.compare(at, 2, "R\"") == 0 &&
                   (at == 0 || !IsIdentifierChar(code[at - 1]))) {
            std::size_t open = code.find('(', at + 2);
            std::string close = ")" + code.substr(at + 2, open - at - 2) + "\"";
            std::size_t end = code.find(close, open);
            literals.push_back(code.substr(open + 1, end - open - 1));
            at = end + close.size();
        } else if (code[at] == '"' ||
                   (code[at] == '\'' && (at == 0 || !IsIdentifierChar(code[at - 1])))) {
            char quote = code[at];
            std::size_t end = at + 1;
            while (end < code.size() && code[end] != quote) end += code[end] == '\\' ? 2 : 1;
            if (quote == '"') literals.push_back(code.substr(at + 1, end - at - 1));
            at = end + 1;
        } else {
            ++at;
        }
    }
    return literals;
}

// The literals of the component's `code` that may be texts: all but the
// family names of the forms' design fonts, which no translation concerns.
std::vector<std::string> TextLiterals(const std::string& code) {
    static const std::regex kDesignFont(R"(FormFont\s*\{\s*"[^"]*")");
    return StringLiterals(std::regex_replace(code, kDesignFont, "FormFont{"));
}

// Adds to `keys` the lookup key of every Chinese literal that `scan` finds in
// the sources under `dir`.
template <class Scan>
void AddKeys(const std::filesystem::path& dir, Scan scan, std::set<std::string>& keys) {
    if (!std::filesystem::exists(dir)) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream code;
        code << in.rdbuf();
        for (const std::string& literal : scan(code.str()))
            if (HasNonAscii(literal)) keys.insert(LookupKey(literal));
    }
}

std::set<std::string> TranslatedKeysInSources() {
    const std::filesystem::path src = std::filesystem::path(QRV_SOURCE_DIR) / "src";
    std::set<std::string> keys;
    AddKeys(src, TranslatedLiterals, keys);
    for (const char* folder : kComponentFolders) AddKeys(src / folder, TextLiterals, keys);
    return keys;
}

TEST(CatalogCoverage, FindsTheLiteralsOfEveryCallForm) {
    EXPECT_EQ(TranslatedLiterals("a = TransText(\"年\") + TransText2 (x ? \"期)\" : \"(季)\");"),
              (std::vector<std::string>{"年", "期)", "(季)"}));
    EXPECT_EQ(TranslatedLiterals("TransText(f(\"a\\\"b\"), \"c\") + \"d\""),
              (std::vector<std::string>{"a\\\"b", "c"}));
}

TEST(CatalogCoverage, FindsTheLiteralsOfTheComponentWhereverTheyStand) {
    struct Case {
        const char* code;
        std::vector<std::string> texts;
    } cases[] = {
        {"constexpr const char* kText = \"未取得\";", {"未取得"}},
        {"Refuse(\"请指定！\"); // \"注释\"\n/* \"块\" */ x = \"年\";", {"请指定！", "年"}},
        {"a = '\"'; b = 10'000; c = \"期\";", {"期"}},
        {"s = R\"x(原\"文)x\"; t = \"转\\\"义\";", {"原\"文", "转\\\"义"}},
        {"{\"趋势（%）\", f}, {\"key\", g}", {"趋势（%）", "key"}},
        {"font = FormFont{\"宋体\", 9}; caption = \"报表分析\";", {"报表分析"}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextLiterals(c.code), c.texts) << c.code;
}

TEST(CatalogCoverage, EveryTranslatedTextOfTheCodeIsInEveryCatalog) {
    std::set<std::string> keys = TranslatedKeysInSources();
    ASSERT_FALSE(keys.empty()) << "the scan of the sources found no translated text";
    for (const EmbeddedFile& file : EmbeddedCatalogs()) {
        PoCatalog catalog = ParsePo(file.content, std::string(file.name));
        for (const std::string& key : keys)
            EXPECT_EQ(catalog.count(key), 1u) << file.name << " lacks \"" << key << "\"";
    }
}

}  // namespace
}  // namespace qrv::suite
