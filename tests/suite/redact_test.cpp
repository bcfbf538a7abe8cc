/*
 * Tests RedactCredentials, which masks password values as *** in PropsStrings, libpq keyword
 * strings and URIs, and in the quoted token of libpq's percent-decoding errors. Keys match whole
 * words in any case, so SqlPassword and mypwd are left alone. Depending on the form, a masked
 * value ends at ';', a blank, a tab, a line end, its closing quote or the end of the text.
 */
#include "suite/redact.h"

#include <gtest/gtest.h>

namespace qrv::suite {
namespace {

TEST(RedactCredentials, PasswordsOfEveryFormAreMasked) {
    struct Case {
        const char* text;
        const char* redacted;
    } cases[] = {
        {"DBPath=/a.db;UserName=u;Password=x1;Language=chs",
         "DBPath=/a.db;UserName=u;Password=***;Language=chs"},
        {"ConnInfo=host=h password=x1 dbname=d;PWD=x2",
         "ConnInfo=host=h password=*** dbname=d;PWD=***"},
        {"host=h password = 'x 1\\' y' user=u", "host=h password = *** user=u"},
        {"ConnInfo=postgresql://u:x1@h:5432/d?sslmode=off",
         "ConnInfo=postgresql://u:***@h:5432/d?sslmode=off"},
        {"postgres://u@h/d passwd=x1", "postgres://u@h/d passwd=***"},
        {"ConnInfo=host=h sslkey=/k sslpassword=x1", "ConnInfo=host=h sslkey=/k sslpassword=***"},
        {"SqlPassword=keep;mypwd=keep", "SqlPassword=keep;mypwd=keep"},
        // a PropsString value runs to the next ";", blanks and all
        {"DBPath=/a.db;Pwd=my secret pass;Language=chs", "DBPath=/a.db;Pwd=***;Language=chs"},
        {"(PropsString: UserName=u;Password=a b c)", "(PropsString: UserName=u;Password=***"},
        {"ReaderPassword=r 1;UserName=u", "ReaderPassword=***;UserName=u"},
        {"host=h password=x1\tuser=u", "host=h password=***\tuser=u"},
        {"password=a b\nnext line", "password=***\nnext line"},
        // what libpq quotes of a URI it cannot decode
        {"invalid percent-encoded token: \"pa%zzss\"\n",
         "invalid percent-encoded token: \"***\"\n"},
        {"forbidden value %00 in percent-encoded value: \"a\"b%00\"",
         "forbidden value %00 in percent-encoded value: \"***\""},
        {"no credentials here", "no credentials here"},
        {"", ""},
    };
    // The input is streamed into the message, so a failing case names the form it got wrong.
    for (const Case& c : cases) EXPECT_EQ(RedactCredentials(c.text), c.redacted) << c.text;
}

}  // namespace
}  // namespace qrv::suite
