/*
 * Checks how the login context is read. GetPropsString reads this process's "PropsString" shared
 * property, GetSharedProp reads any shared property, and GetPropsValue finds one key in the
 * semicolon-separated PropsString. ScopedLogin puts a string for one test, and the fixture
 * registers the service objects again so that a test may remove one. When the string is empty,
 * missing or Null, GetPropsValue gives the suite language whatever the key, and it always leaves
 * no pending error.
 */
#include "services/login_context.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/object_factory.h"
#include "qrvvesmar/error.h"
#include "services/err_object.h"
#include "services/login_fixture.h"

namespace qrv {
namespace {

using testing::ScopedLogin;

class LoginContext : public testing::WithServiceObjects {};

TEST_F(LoginContext, PropsStringIsReadAfreshFromTheStore) {
    ScopedLogin login("DBType=sqlite;DBPath=a.db");
    EXPECT_EQ(GetPropsString(), "DBType=sqlite;DBPath=a.db");
    // Nothing is cached: a new value put into the store is seen by the next call.
    testing::PutPropsString("DBType=sqlite;DBPath=b.db");
    EXPECT_EQ(GetPropsString(), "DBType=sqlite;DBPath=b.db");
}

TEST_F(LoginContext, SharedPropertiesAreKeptPerProcess) {
    ScopedLogin login("Language=en");
    // A value stored under another process id must not be seen; it is removed at the end so that
    // it cannot reach later tests.
    suite::PutSharedProperty(suite::CurrentProcessId() + 1, "PropsString", "Language=cht");
    EXPECT_EQ(GetSharedProp("PropsString"), Variant("Language=en"));
    // An unknown property reads as Empty, not as an error.
    EXPECT_TRUE(GetSharedProp("NoSuchProperty").IsEmpty());
    suite::PutSharedProperty(suite::CurrentProcessId() + 1, "PropsString", Variant());
}

TEST_F(LoginContext, MissingPropsStringReadsAsEmptyText) {
    // Braces rather than parentheses keep the declaration from being parsed as a function
    // declaration.
    ScopedLogin login{Variant()};
    EXPECT_EQ(GetPropsString(), "");
}

TEST_F(LoginContext, UnreadablePropsStringRaisesToTheCaller) {
    // A Null PropsString has no text, so the read raises Invalid use of Null to the caller.
    ScopedLogin login(Variant::Null());
    try {
        GetPropsString();
        ADD_FAILURE() << "a Null PropsString was read";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), errnum::kInvalidUseOfNull);
    }
}

TEST_F(LoginContext, StoreThatCannotBeCreatedRaisesButTheLookupFallsBack) {
    ScopedLogin login("Language=cht");
    suite::SetSuiteLanguage("en");
    // Without the shared-property object, GetPropsString raises, while GetPropsValue still falls
    // back to the suite language.
    GlobalObjectFactory().Unregister(suite::kSharePropsProgId);
    EXPECT_THROW(GetPropsString(), Error);
    EXPECT_EQ(GetPropsValue("Language"), "en");
}

// A language object that cannot answer.
class BrokenLangInfo : public suite::LangInfo {
  public:
    std::string CurrentLanguage() const override {
        throw Error(errnum::kApplicationDefined, "no language", suite::kLangInfoProgId);
    }
};

TEST_F(LoginContext, FailingLanguageObjectGivesEmptyValue) {
    std::thread([] {  // a thread of its own: the language object is kept per thread
        ScopedLogin login("");
        GlobalObjectFactory().Register(suite::kLangInfoProgId,
                                       [] { return std::make_unique<BrokenLangInfo>(); });
        // The empty PropsString sends the lookup to the language object; that object's error is
        // swallowed and the result is "".
        EXPECT_EQ(GetPropsValue("Language"), "");
    })
        .join();
}

TEST_F(LoginContext, ValueLookupTable) {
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
    // Each case gets its own ScopedLogin, so one case's string is removed before the next case
    // runs.
    for (const Case& c : cases) {
        ScopedLogin login(c.props);
        EXPECT_EQ(GetPropsValue(c.key), c.value) << c.props << " / " << c.key;
    }
}

TEST_F(LoginContext, ValueLookupClearsThePendingErrorLikeAnyProcedureWithAHandler) {
    ScopedLogin login("Language=en");
    // An error is pending before the call; the lookup ends with none, as any procedure with an
    // error handler does.
    Err().Record(Error(errnum::kTypeMismatch, "Type mismatch"));
    EXPECT_EQ(GetPropsValue("Language"), "en");
    EXPECT_EQ(Err(), ErrObject());
}

TEST_F(LoginContext, EmptyOrUnreadablePropsStringGivesTheSuiteLanguageForAnyKey) {
    // Empty, empty text and Null all count as no login string.
    for (const Variant& props : {Variant(), Variant(""), Variant::Null()}) {
        ScopedLogin login(props);
        suite::SetSuiteLanguage("en");
        EXPECT_EQ(GetPropsValue("Language"), "en");
        // Even a key that has nothing to do with language gives the suite language.
        EXPECT_EQ(GetPropsValue("UserName"), "en");
    }
}

}  // namespace
}  // namespace qrv
