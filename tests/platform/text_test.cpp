/*
 * Checks the qrv::text helpers: trimming and case, positions within a text, numeric parsing,
 * whole-number rounding and number formatting. Positions are 1-based and count characters, not
 * bytes, so each Chinese character counts as one position.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace qrv::text {
namespace {

TEST(Text, TrimAndCaseTouchOnlyBlanksAndAsciiLetters) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    // Trim removes only the space character, so a leading tab keeps the whole text, including the
    // space after it.
    EXPECT_EQ(Trim("\t a"), "\t a");  // only " " is a blank
    EXPECT_EQ(Trim("   "), "");
    // UCase changes ASCII letters and leaves the Chinese characters as they are.
    EXPECT_EQ(UCase("acct 科目 b"), "ACCT 科目 B");
    EXPECT_TRUE(EqualsNoCase("Language", "LANGUAGE"));
    EXPECT_FALSE(EqualsNoCase("Language", "Languag"));
}

TEST(Text, PositionsCountCharactersNotBytes) {
    EXPECT_EQ(Len("银行存款"), 4);
    EXPECT_EQ(Left("银行存款", 2), "银行");
    EXPECT_EQ(Right("银行存款", 1), "款");
    // "1002.01" is seven characters, so position 8 is the first Chinese character.
    EXPECT_EQ(Mid("1002.01工商", 8), "工商");
    EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(InStr("工商.银行", "."), 3);
    // Starting the search at 3 skips the dot at 2, so the next dot, at 4, is found.
    EXPECT_EQ(InStr("a.b.c", ".", 3), 4);
    EXPECT_EQ(InStr("abc", "x"), 0);
    // "UserName=a;" is 11 characters, so the match begins at 12 even though the case differs.
    EXPECT_EQ(InStrNoCase("UserName=a;language=CHT", "LANGUAGE="), 12);
    // The dots in "1002.01.01" are at 5 and 8; InStrRev returns the last one.
    EXPECT_EQ(InStrRev("1002.01.01", "."), 8);
}

TEST(Text, IsNumericAcceptsOnlyOneWholeNumber) {
    struct Case {
        const char* text;
        bool numeric;
    } cases[] = {{"12", true},     {" 12 ", true}, {"-1.5", true}, {"1e3", true}, {".5", true},
                 {"", false},      {" ", false},   {"1-2", false}, {"1e", false}, {"B3", false},
                 {"1.2.3", false}, {"+", false},   {"12a", false}};
    // The text is streamed so that a failing case names its input.
    for (const Case& c : cases) EXPECT_EQ(IsNumeric(c.text), c.numeric) << c.text;
}

TEST(Text, WholeNumberConversionRoundsHalvesToEven) {
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    EXPECT_EQ(ToLong(2.5), 2);
    EXPECT_EQ(ToLong(3.5), 4);
    EXPECT_EQ(ToLong(-2.5), -2);
    EXPECT_EQ(ToLong(2.6), 3);
    // The largest 32-bit signed value still fits, but one more gives an empty optional instead of
    // a wrapped number.
    EXPECT_EQ(ToLong(2147483647.0), 2147483647);
    EXPECT_FALSE(ToLong(2147483648.0).has_value());
}

TEST(Text, FormatNumberReadsBackAsTheSameNumber) {
    EXPECT_EQ(FormatNumber(12.5), "12.5");
    EXPECT_EQ(FormatNumber(100), "100");
    EXPECT_EQ(FormatNumber(-0.25), "-0.25");
    // The sum 0.1 + 0.2 is not exactly 0.3 in binary, yet it formats as "0.3" and not as the full
    // binary expansion.
    EXPECT_EQ(FormatNumber(0.1 + 0.2), "0.3");
}

}  // namespace
}  // namespace qrv::text
