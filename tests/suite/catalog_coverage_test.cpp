// Every Chinese text that the code hands to TransText or TransText2 has a
// translation in every catalog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/text.h"
#include "suite/embedded_catalogs.h"
#include "suite/po_catalog.h"

namespace qrv::suite {
namespace {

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

std::set<std::string> TranslatedKeysInSources() {
    std::set<std::string> keys;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(QRV_SOURCE_DIR) + "/src")) {
        std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream code;
        code << in.rdbuf();
        for (const std::string& literal : TranslatedLiterals(code.str()))
            if (HasNonAscii(literal)) keys.insert(LookupKey(literal));
    }
    return keys;
}

TEST(CatalogCoverage, FindsTheLiteralsOfEveryCallForm) {
    EXPECT_EQ(TranslatedLiterals("a = TransText(\"年\") + TransText2 (x ? \"期)\" : \"(季)\");"),
              (std::vector<std::string>{"年", "期)", "(季)"}));
    EXPECT_EQ(TranslatedLiterals("TransText(f(\"a\\\"b\"), \"c\") + \"d\""),
              (std::vector<std::string>{"a\\\"b", "c"}));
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
