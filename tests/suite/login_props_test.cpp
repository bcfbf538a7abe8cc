/*
 * Tests ComposeLoginProps, which puts DBType=sqlite and DBPath first and drops earlier database
 * pairs in any case, along with ConnInfo and Schema. It keeps the other pairs in order and removes
 * empty ones, and an empty path leaves the text unchanged. PutLoginProps stores the result under
 * the current process, and an empty text clears it.
 */
#include "suite/login_props.h"

#include <gtest/gtest.h>

#include "qrvvesmar/error.h"
#include "suite/shared_props.h"

namespace qrv::suite {
namespace {

TEST(LoginProps, LedgerPathNamesTheDatabaseAndKeepsTheOtherPairs) {
    struct Case {
        const char* props;
        const char* ledger;
        const char* expected;
    } cases[] = {
        {"UserName=a;Language=en", "", "UserName=a;Language=en"},
        {"", "/tmp/demo.db", "DBType=sqlite;DBPath=/tmp/demo.db;"},
        {"UserName=a;Language=en", "l.db", "DBType=sqlite;DBPath=l.db;UserName=a;Language=en;"},
        {"dbtype=pg;DBPATH=x;UserName=a;", "l.db", "DBType=sqlite;DBPath=l.db;UserName=a;"},
        {"ConnInfo=host=db user=u;Schema=s2;Language=en", "l.db",
         "DBType=sqlite;DBPath=l.db;Language=en;"},
        {";;Language=cht;;", "账套.db", "DBType=sqlite;DBPath=账套.db;Language=cht;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComposeLoginProps(c.props, c.ledger), c.expected) << c.props << " + " << c.ledger;
    }
}

TEST(LoginProps, LedgerPathWithASemicolonIsRefused) {
    // A ';' in the path would split the DBPath pair, so the call raises Error instead.
    EXPECT_THROW(ComposeLoginProps("", "a;b.db"), Error);
}

TEST(LoginProps, PutLoginPropsFillsAndClearsTheStore) {
    ShareProps store;
    // The value is read back through a separate ShareProps object, keyed by the current process
    // id.
    PutLoginProps("DBType=sqlite;DBPath=x.db");
    EXPECT_EQ(store.getproperty(CurrentProcessId(), "PropsString"),
              Variant("DBType=sqlite;DBPath=x.db"));
    PutLoginProps("");
    EXPECT_TRUE(store.getproperty(CurrentProcessId(), "PropsString").IsEmpty());
}

}  // namespace
}  // namespace qrv::suite
