// The login of the PostgreSQL reading role: its name per account set and the
// connection it makes, which never carries the ledger user's password.
#include <gtest/gtest.h>

#include <map>

#include "qrvvesmar/error.h"
#include "suite/ledger_errors.h"
#include "suite/pg_ledger_db.h"

namespace qrv::suite {
namespace {

TEST(ReaderRole, EachSchemaHasItsOwnWithinPostgresNameLength) {
    // A role name is qrv_reader_ followed by the schema.
    EXPECT_EQ(ReaderRole("public"), "qrv_reader_public");
    EXPECT_EQ(ReaderRole("public_branch"), "qrv_reader_public_branch");
    // The two schemas differ only in their last character, which a plain cut to PostgreSQL's
    // 63-byte name limit would drop.
    std::string a(63, 'a'), b = std::string(62, 'a') + "b";
    EXPECT_EQ(ReaderRole(a).size(), 63u);
    EXPECT_EQ(ReaderRole(a).rfind("qrv_reader_aaa", 0), 0u);
    // The two long names still map to different roles of at most 63 bytes, and the same schema
    // always maps to the same role.
    EXPECT_NE(ReaderRole(a), ReaderRole(b));  // cut names stay apart
    EXPECT_EQ(ReaderRole(a), ReaderRole(a));
}

// Builds a PostgreSQL location for schema set_1 and collects the reader connection's key/value
// pairs into a map. Their order is not compared, and a later duplicate key overwrites an earlier
// one.
std::map<std::string, std::string> Params(const std::string& props_conninfo,
                                          const std::string& reader_password = "") {
    LedgerLocation location;
    location.kind = LedgerKind::kPostgres;
    location.conninfo = props_conninfo;
    location.schema = "set_1";
    location.reader_password = reader_password;
    std::map<std::string, std::string> params;
    for (const auto& [key, value] : ReaderConnectionParams(location)) params[key] = value;
    return params;
}

TEST(ReaderConnection, DropsTheCallersPasswordAndLogsInAsTheSetsRole) {
    struct Case {
        const char* conninfo;
        const char* reader_password;
        std::map<std::string, std::string> expected;
    } cases[] = {
        {"host=db port=5433 user=alice password=s3cret dbname=ledger passfile=/home/r/.pgpass",
         "",
         {{"host", "db"},
          {"port", "5433"},
          {"dbname", "ledger"},
          {"passfile", "/home/r/.pgpass"},
          {"user", "qrv_reader_set_1"},
          {"connect_timeout", "5"}}},
        {"postgresql://alice:s3cret@db:5433/ledger?sslmode=disable&connect_timeout=2",
         "",
         {{"host", "db"},
          {"port", "5433"},
          {"dbname", "ledger"},
          {"sslmode", "disable"},
          {"user", "qrv_reader_set_1"},
          {"connect_timeout", "2"}}},
        {"postgresql://alice@db/ledger?password=s3cret",
         "r-pw",
         {{"host", "db"},
          {"dbname", "ledger"},
          {"user", "qrv_reader_set_1"},
          {"password", "r-pw"},
          {"connect_timeout", "5"}}},
    };
    // In keyword and URI form alike, host, port, dbname and options are kept. The user becomes the
    // set's role and the caller's password is dropped. A password appears only when a reader
    // password is given, and connect_timeout defaults to 5 unless the string sets it.
    for (const Case& c : cases)
        EXPECT_EQ(Params(c.conninfo, c.reader_password), c.expected) << c.conninfo;
}

TEST(ReaderConnection, AConnectionStringLibpqCannotReadFailsWithoutItsPassword) {
    // Each string is one libpq cannot read: a bad percent escape, an encoded NUL, or an unclosed
    // quote.
    for (const char* conninfo :
         {"postgresql://alice:s3cret%zz@db/ledger",
          "postgresql://alice@db/ledger?password=s3cret%00x", "host=db password='s3cret"}) {
        try {
            Params(conninfo);
            ADD_FAILURE() << conninfo << " was accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), ledger_error::kUnavailable);
            // The error must not contain the password text, yet it must name the role, so the
            // failure can be traced without revealing the credential.
            EXPECT_EQ(e.description().find("s3cret"), std::string::npos) << e.description();
            EXPECT_NE(e.description().find("qrv_reader_set_1"), std::string::npos)
                << e.description();
        }
    }
}

}  // namespace
}  // namespace qrv::suite
