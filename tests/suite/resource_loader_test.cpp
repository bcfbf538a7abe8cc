/*
 * Tests ResLoader, which looks up source text in a catalog chosen by base name and language,
 * without regard to case. Text with no entry comes back unchanged, and an unknown catalog raises
 * on lookup. The catalogs are the embedded .po files, which must match data/locale byte for byte.
 * Both catalogs must share one key set and keep each key's access key in translation.
 */
#include "suite/resource_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/text.h"
#include "qrvvesmar/error.h"
#include "suite/embedded_catalogs.h"
#include "suite/po_catalog.h"

namespace qrv::suite {
namespace {

// Parses the named embedded catalog. If the name is missing, it records a failure and returns an
// empty catalog, so the caller's checks still run.
PoCatalog EmbeddedCatalog(std::string_view name) {
    for (const EmbeddedFile& file : EmbeddedCatalogs()) {
        if (file.name == name) return ParsePo(file.content, std::string(name));
    }
    ADD_FAILURE() << "no embedded catalog " << name;
    return {};
}

std::set<std::string> Keys(const PoCatalog& catalog) {
    std::set<std::string> keys;
    for (const auto& [key, translation] : catalog) keys.insert(key);
    return keys;
}

TEST(ResourceLoader, TranslatesByLanguageWithoutRegardToCase) {
    struct Case {
        const char* language;
        const char* text;
        const char* translation;
    } cases[] = {
        {"cht", "确定", "確定"},
        {"CHT", "科目代码", "科目代碼"},
        {"en", "确定", "OK"},
        {"En", "(当前账套)", "(Current Account Set)"},
        // an entry whose translation is written over several lines
        {"en", "注：固定列为空，表示所有列都显示在分析表中。",
         "Note: with no fixed columns, every column appears in the analysis sheet."},
        // a text without a translation comes back as it is
        {"en", "没有这句话", "没有这句话"},
        {"cht", "", ""},
    };
    for (const Case& c : cases) {
        // A fresh loader for each case, so one case's language setting cannot carry into the next.
        ResLoader loader;
        loader.SetResFileBaseName("voz");
        loader.SetLanguageID(c.language);
        EXPECT_EQ(loader.LoadString(c.text), c.translation) << c.language << " " << c.text;
        // LoadString2 must give the same answer as LoadString for every case.
        EXPECT_EQ(loader.LoadString2(c.text), c.translation) << c.language << " " << c.text;
    }
}

TEST(ResourceLoader, MissingCatalogRaises) {
    struct Case {
        const char* base;
        const char* language;
    } cases[] = {{"voz", "fr"}, {"voz", ""}, {"other", "en"}, {"", "cht"}};
    for (const Case& c : cases) {
        ResLoader loader;
        loader.SetResFileBaseName(c.base);
        loader.SetLanguageID(c.language);
        // The error comes from LoadString, so the setters accept an empty base or language without
        // complaint.
        EXPECT_THROW(loader.LoadString("确定"), Error) << c.base << "." << c.language;
    }
}

TEST(ResourceLoader, CatalogsCoverTheSameKeysAndEachKeyIsALookupKey) {
    PoCatalog cht = EmbeddedCatalog("voz.cht.po");
    PoCatalog en = EmbeddedCatalog("voz.en.po");
    // A floor of more than 150 entries catches a truncated catalog, which could still pass the key
    // comparison if both were cut alike.
    EXPECT_GT(cht.size(), 150u);
    EXPECT_EQ(Keys(cht), Keys(en));
    for (const auto& [key, translation] : en) {
        // Every English key must be free of leading and trailing blanks and contain no apostrophe.
        EXPECT_EQ(text::Trim(key), key);
        EXPECT_EQ(key.find('\''), std::string::npos) << key;
    }
}

TEST(ResourceLoader, TranslationsKeepTheAccessKeys) {
    // Matches an ampersand and one capital letter inside parentheses.
    const std::regex access_key("\\(&([A-Z])\\)");
    for (const char* name : {"voz.cht.po", "voz.en.po"}) {
        for (const auto& [key, translation] : EmbeddedCatalog(name)) {
            std::smatch found;
            // Only keys that carry an access key are checked, and the same parenthesised form must
            // appear in their translation.
            if (std::regex_search(key, found, access_key)) {
                EXPECT_NE(translation.find(found[0].str()), std::string::npos)
                    << name << ": " << key << " -> " << translation;
            }
        }
    }
}

TEST(ResourceLoader, EmbeddedCatalogsMatchTheFilesInTheSourceTree) {
    // Exactly two catalogs are embedded, and each is compared with its file in the source tree.
    ASSERT_EQ(EmbeddedCatalogs().size(), 2u);
    for (const EmbeddedFile& file : EmbeddedCatalogs()) {
        std::ifstream in(std::string(QRV_SOURCE_DIR) + "/data/locale/" + std::string(file.name),
                         std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        EXPECT_EQ(content.str(), file.content) << file.name;
    }
}

}  // namespace
}  // namespace qrv::suite
