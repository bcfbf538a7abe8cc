#include "services/login_context.h"

#include <gtest/gtest.h>

#include "qrvvesmar/error.h"
#include "services/login_fixture.h"

namespace qrv {
namespace {

using testing::ScopedLogin;

TEST(LoginContext, PropsStringIsReadAfreshFromTheStore) {
    ScopedLogin login("DBType=sqlite;DBPath=a.db");
    EXPECT_EQ(GetPropsString(), "DBType=sqlite;DBPath=a.db");
    testing::PutPropsString("DBType=sqlite;DBPath=b.db");
    EXPECT_EQ(GetPropsString(), "DBType=sqlite;DBPath=b.db");
}

TEST(LoginContext, SharedPropertiesAreKeptPerProcess) {
    ScopedLogin login("Language=en");
    suite::PutSharedProperty(suite::CurrentProcessId() + 1, "PropsString", "Language=cht");
    EXPECT_EQ(GetSharedProp("PropsString"), Variant("Language=en"));
    EXPECT_TRUE(GetSharedProp("NoSuchProperty").IsEmpty());
    suite::PutSharedProperty(suite::CurrentProcessId() + 1, "PropsString", Variant());
}

TEST(LoginContext, MissingPropsStringReadsAsEmptyText) {
    ScopedLogin login{Variant()};
    EXPECT_EQ(GetPropsString(), "");
}

TEST(LoginContext, UnreadablePropsStringRaisesToTheCaller) {
    ScopedLogin login(Variant::Null());
    EXPECT_THROW(GetPropsString(), Error);
}

TEST(LoginContext, ValueLookupTable) {
    struct Case {
        const char* props;
        const char* key;
        const char* value;
    } cases[] = {
        {"UserName=a;Language=cht", "Language", "cht"},
        {"UserName=a;Language=cht;", "Language", "cht"},
        // the key is found without regard to case, the value keeps its own
        {"UserName=a;language=CHT", "Language", "CHT"},
        {"UserName=a;Language=;DBType=sqlite", "Language", ""},
        {"UserName=a;DBType=sqlite", "Language", ""},
        // a plain substring match: the first occurrence wins, even inside a
        // longer key that ends with the one asked for
        {"SubLanguage=x;Language=y", "Language", "x"},
        {"Language=en;Language=cht", "Language", "en"},
        // the value may hold "=" and runs to the next ";"
        {"Filter=a=b;Language=en", "Filter", "a=b"},
        {"UserName=张三;Language=cht", "UserName", "张三"},
        {"DBPath=/tmp/x.db", "dbpath", "/tmp/x.db"},
    };
    for (const Case& c : cases) {
        ScopedLogin login(c.props);
        EXPECT_EQ(GetPropsValue(c.key), c.value) << c.props << " / " << c.key;
    }
}

TEST(LoginContext, EmptyOrUnreadablePropsStringGivesTheSuiteLanguageForAnyKey) {
    for (const Variant& props : {Variant(), Variant(""), Variant::Null()}) {
        ScopedLogin login(props);
        suite::SetSuiteLanguage("en");
        EXPECT_EQ(GetPropsValue("Language"), "en");
        EXPECT_EQ(GetPropsValue("UserName"), "en");
    }
}

}  // namespace
}  // namespace qrv
