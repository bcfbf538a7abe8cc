// A ledger that cannot be used: missing, foreign, corrupt or locked files,
// PropsStrings without a database, PostgreSQL down or refusing the login.
// Each gives a clear error for that call and leaves the file as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "suite/ledger_errors.h"
#include "suite/ledger_fixture.h"

namespace qrv::suite::testing {
namespace {

std::string Describe(const std::function<void()>& call, long* number) {
    try {
        call();
    } catch (const Error& e) {
        *number = e.number();
        return e.description();
    }
    *number = 0;
    return "";
}

class LedgerFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("qrv_faults_" + UniqueName());
        std::filesystem::create_directories(dir_);
        RegisterLedgerServers(factory_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& content) {
        std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // GetList on the SQLite file at `path`: the error number and text.
    std::string ListAccounts(const std::string& path, long* number) {
        auto accounts = factory_.Create<AccountInfo>(progid::kAccountInfo);
        return Describe([&] { accounts->GetList("DBPath=" + path + ";UserName=admin", 1, ""); },
                        number);
    }

    std::string Demo() {
        std::string path = (dir_ / "demo.db").string();
        BuildDemoLedger(TargetLocation(path, "public"), 0);
        return path;
    }

    std::filesystem::path dir_;
    ObjectFactory factory_;
};

TEST_F(LedgerFiles, UnusableFilesAreNamedInTheError) {
    sqlite3* foreign = nullptr;
    std::string foreign_path = (dir_ / "foreign.db").string();
    sqlite3_open(foreign_path.c_str(), &foreign);
    sqlite3_exec(foreign, "CREATE TABLE t (a INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(foreign);
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {(dir_ / "missing.db").string(), "unable to open"},
        {Write("text.db", std::string(4096, 'x')), "not a database"},
        {Write("empty.db", ""), "not a ledger"},
        {foreign_path, "not a ledger"},
    };
    for (const Case& c : cases) {
        long number = 0;
        std::string message = ListAccounts(c.path, &number);
        EXPECT_EQ(number, ledger_error::kUnavailable) << c.path;
        EXPECT_NE(message.find(c.path), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing.db"));
}

TEST_F(LedgerFiles, ACorruptFileFailsTheCallAndStaysAsItWas) {
    std::string path = Demo();
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 8192u);
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    Write("demo.db", bytes);
    long number = 0;
    std::string message = ListAccounts(path, &number);
    EXPECT_EQ(number, ledger_error::kUnavailable) << message;
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

TEST_F(LedgerFiles, ALockedFileFailsAfterAShortWaitAndWorksOnceFree) {
    std::string path = Demo();
    sqlite3* writer = nullptr;
    sqlite3_open(path.c_str(), &writer);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    long number = 0;
    std::string message = ListAccounts(path, &number);
    EXPECT_EQ(number, ledger_error::kUnavailable);
    EXPECT_NE(message.find("locked"), std::string::npos) << message;
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    EXPECT_EQ(ListAccounts(path, &number), "");
    EXPECT_EQ(number, 0);
}

TEST(LedgerProps, PropsStringsThatNameNoUsableDatabaseAreRefused) {
    const char* refused[] = {
        "UserName=admin;Language=chs",
        "",
        "DBPath=;UserName=admin",
        "DBPath=/tmp/a.db;ConnInfo=host=localhost",
        "DBType=pg;DBPath=/tmp/a.db",
        "DBType=oracle;DBPath=/tmp/a.db",
        "ConnInfo=host=localhost;Schema=x\" CASCADE",
        "DBPath=/tmp/a.db;SqlTimeout=0",
        "DBPath=/tmp/a.db;SqlMaxRows=many",
        "DBPath=/tmp/a.db;SqlMaxBytes=0",
        "DBPath=/tmp/a.db;SqlMaxBytes=64MB",
    };
    for (const char* props : refused) {
        long number = 0;
        Describe([&] { ParseLedgerLocation(props); }, &number);
        EXPECT_EQ(number, ledger_error::kUnavailable) << props;
    }
    LedgerLocation pg = ParseLedgerLocation(
        "dbtype=PG;CONNINFO=postgresql://u:pw@h/db;schema=set_2;SqlTimeout=3;SqlMaxRows=7;"
        "UserName= clerk ");
    EXPECT_EQ(pg.kind, LedgerKind::kPostgres);
    EXPECT_EQ(pg.schema, "set_2");
    EXPECT_EQ(pg.user, "clerk");
    EXPECT_EQ(pg.limits.time, std::chrono::seconds(3));
    EXPECT_EQ(pg.limits.max_rows, 7);
    EXPECT_EQ(pg.limits.max_bytes, SqlLimits::kDefaultMaxBytes);
    EXPECT_TRUE(pg.reader_password.empty());

    // PostgreSQL's statement_timeout holds at most 2,147,483 seconds.
    struct Case {
        const char* props;
        std::chrono::milliseconds time;
    } timeouts[] = {
        {"DBPath=/a.db;SqlTimeout=86400", std::chrono::hours(24)},
        {"DBPath=/a.db;SqlTimeout=2147484", SqlLimits::kMaxTime},
        {"DBPath=/a.db;SqlTimeout=999999999", SqlLimits::kMaxTime},
        {"DBPath=/a.db", SqlLimits::kDefaultTime},
    };
    for (const Case& c : timeouts) EXPECT_EQ(ParseLedgerLocation(c.props).limits.time, c.time);
    LedgerLocation reader =
        ParseLedgerLocation("ConnInfo=host=h;SqlMaxBytes=1000;ReaderPassword= a b ");
    EXPECT_EQ(reader.limits.max_bytes, 1000);
    EXPECT_EQ(reader.reader_password, " a b ");
}

TEST(LedgerProps, PostgresDownOrRefusingTheLoginIsAClearErrorWithoutThePassword) {
    ObjectFactory factory;
    RegisterLedgerServers(factory);
    auto accounts = factory.Create<AccountInfo>(progid::kAccountInfo);
    std::vector<std::string> props = {
        "ConnInfo=host=127.0.0.1 port=1 user=admin password=s3cret-pw dbname=ledger",
        "ConnInfo=postgresql://admin:s3cret-pw@127.0.0.1:1/ledger",
        "ConnInfo=postgresql://admin:s3cret%zzpw@127.0.0.1:1/ledger",
        "ConnInfo=postgresql://admin@127.0.0.1:1/ledger?password=s3cret%00pw",
    };
    if (const char* pg = std::getenv("QRV_TEST_PG"))
        props.push_back(std::string("ConnInfo=") + pg + " user=no_such_user password=s3cret-pw");
    for (const std::string& p : props) {
        long number = 0;
        std::string message = Describe([&] { accounts->GetList(p, 1, ""); }, &number);
        EXPECT_EQ(number, ledger_error::kUnavailable) << message;
        EXPECT_NE(message.find("PostgreSQL ledger"), std::string::npos) << message;
        EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace qrv::suite::testing
