/*
 * Tests ParsePo, which turns gettext .po text into a map from msgid to msgstr. Quoted lines that
 * follow a keyword are joined, and the escapes for quote, newline, tab and backslash are decoded.
 * Blank CRLF lines and indented keywords are accepted. The header, untranslated and fuzzy entries
 * are left out. Malformed input raises kBadFileFormat with a description that begins with
 * file:line.
 */
#include "suite/po_catalog.h"

#include <gtest/gtest.h>

#include "qrvvesmar/error.h"

namespace qrv::suite {
namespace {

TEST(PoCatalog, ReadsEntriesContinuationsAndEscapes) {
    const char* text =
        "# a comment\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\n"
        "msgid \"确定\"\n"
        "msgstr \"OK\"\n"
        "\n"
        "msgid \"\"\n"
        "\"注：固定列\"\n"
        "\"为空\"\n"
        "msgstr \"\"\n"
        "\"Note: with no \"\n"
        "\"fixed columns\"\n"
        "\r\n"
        "msgid \"a\\\"b\"\n"
        "msgstr \"line\\none\\ttab \\\\ end\"\n"
        "  msgid   \"indented\"\t\n"
        "msgstr \"yes\"\n";
    PoCatalog catalog = ParsePo(text, "t.po");
    // The header has an empty msgid and is not counted, leaving four entries.
    EXPECT_EQ(catalog.size(), 4u);
    EXPECT_EQ(catalog.at("确定"), "OK");
    // Continuation lines join with nothing between them, so any spacing has to sit inside the
    // quotes.
    EXPECT_EQ(catalog.at("注：固定列为空"), "Note: with no fixed columns");
    EXPECT_EQ(catalog.at("a\"b"), "line\none\ttab \\ end");
    EXPECT_EQ(catalog.at("indented"), "yes");
}

TEST(PoCatalog, LeavesOutHeaderUntranslatedAndFuzzyEntries) {
    const char* text =
        "msgid \"\"\nmsgstr \"Language: en\\n\"\n\n"
        "msgid \"untranslated\"\nmsgstr \"\"\n\n"
        "#, fuzzy\nmsgid \"guessed\"\nmsgstr \"maybe\"\n\n"
        "#, c-format\nmsgid \"kept\"\nmsgstr \"sure\"\n";
    PoCatalog catalog = ParsePo(text, "t.po");
    // Whole maps are compared, so only the c-format entry survives. This also shows that a flag
    // other than fuzzy does not drop its entry.
    EXPECT_EQ(catalog, (PoCatalog{{"kept", "sure"}}));
}

TEST(PoCatalog, RefusesMalformedCatalogsNamingTheLine) {
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"msgid \"a\"\n", "t.po:1:"},                                           // no msgstr
        {"msgid \"a\"\nmsgstr \"b\"\nmsgid \"a\"\nmsgstr \"c\"\n", "t.po:3:"},  // repeated
        {"msgstr \"b\"\n", "t.po:1:"},                                          // msgstr first
        {"\"loose\"\n", "t.po:1:"},                                             // string outside
        {"msgid \"a\nmsgstr \"b\"\n", "t.po:1:"},                               // not closed
        {"msgid \"a\" x\nmsgstr \"b\"\n", "t.po:1:"},                           // text after string
        {"msgid a\nmsgstr \"b\"\n", "t.po:1:"},                                 // not quoted
        {"msgid \"a\"\nmsgstr \"\\q\"\n", "t.po:2:"},                           // unknown escape
        {"msgid \"a\"\nmsgstr \"b\\\"\n", "t.po:2:"},                           // escaped close
        {"msgctxt \"c\"\nmsgid \"a\"\nmsgstr \"b\"\n", "t.po:1:"},              // context
        {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n", "t.po:2:"},     // plurals
        {"msgid\nmsgstr \"b\"\n", "t.po:1:"},                                   // no string
    };
    for (const Case& c : cases) {
        try {
            ParsePo(c.text, "t.po");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), errnum::kBadFileFormat);
            EXPECT_TRUE(e.description().starts_with(c.where)) << e.description();
        }
    }
}

}  // namespace
}  // namespace qrv::suite
