#include "batchfill/batch_fill_right.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/object_factory.h"
#include "platform/servers.h"
#include "suite/ledger_servers.h"
#include "suite/ledger_setup.h"
#include "suite/login_props.h"
#include "suite/stand_ins.h"

namespace qrv {
namespace {

// One AccessCheck call as FakeSecurity received it: the login props and the three numeric
// arguments.
struct AccessCall {
    std::string props;
    std::int32_t type, id, mask;
};

// A security server that answers as told and keeps what it was asked.
class FakeSecurity : public SecurityInfo {
  public:
    FakeSecurity(std::shared_ptr<std::vector<AccessCall>> calls, bool answer)
        : calls_(std::move(calls)), answer_(answer) {}
    bool AccessCheck(const std::string& props, std::int32_t type, std::int32_t id,
                     std::int32_t mask) override {
        calls_->push_back({props, type, id, mask});
        // The call is recorded before throwing, so a test can count a call that raised.
        if (props.empty()) throw Error(0x80004005L, "no login");
        return answer_;
    }

  private:
    std::shared_ptr<std::vector<AccessCall>> calls_;
    bool answer_;
};

// Account sets as the suite lists them: (FName, FPropsString) pairs.
class FakeAccountSets : public MultiAccountInfo {
  public:
    explicit FakeAccountSets(std::vector<std::pair<std::string, std::string>> sets)
        : sets_(std::move(sets)) {}
    RecordList GetListByUser(const std::string& props) override {
        if (props == "broken") throw Error(0x80004005L, "ledger down");
        // All records built here share one pair of field names, matching the columns the suite
        // lists.
        auto names = std::make_shared<const std::vector<std::string>>(
            std::vector<std::string>{"FName", "FPropsString"});
        RecordList list;
        for (const auto& [name, set_props] : sets_)
            list.Append(RecordItem(names, {Variant(name), Variant(set_props)}));
        return list;
    }

  private:
    std::vector<std::pair<std::string, std::string>> sets_;
};

class BatchFillRight : public ::testing::Test {
  protected:
    void SetUp() override { suite::RegisterServiceStandIns(GlobalObjectFactory()); }
    void TearDown() override {
        suite::PutLoginProps("");
        suite::RegisterLedgerServers(GlobalObjectFactory());
    }

    void UseSecurity(bool answer) {
        // The lambda copies the shared pointer, so every object the factory makes appends to the
        // same calls_. Registering again replaces the previous answer, as the first test does to
        // get false.
        GlobalObjectFactory().Register(progid::kSecurityInfo, [calls = calls_, answer] {
            return std::make_unique<FakeSecurity>(calls, answer);
        });
    }

    // Each fixture instance starts with an empty call list.
    std::shared_ptr<std::vector<AccessCall>> calls_ = std::make_shared<std::vector<AccessCall>>();
};

TEST_F(BatchFillRight, AsksTheSecurityServerWithTheLoginAndTheFixedArguments) {
    suite::PutLoginProps("DBPath=/l.db;UserName=admin");
    UseSecurity(true);
    EXPECT_TRUE(HasBatchFillRight());
    ASSERT_EQ(calls_->size(), 1u);
    EXPECT_EQ(calls_->at(0).props, "DBPath=/l.db;UserName=admin");
    // The type, id and mask are the fixed values HasBatchFillRight passes, whatever the login.
    EXPECT_EQ(calls_->at(0).type, 126);
    EXPECT_EQ(calls_->at(0).id, 3);
    EXPECT_EQ(calls_->at(0).mask, 0x20000);
    UseSecurity(false);
    EXPECT_FALSE(HasBatchFillRight());
}

TEST_F(BatchFillRight, AnyFailureMeansNoRight) {
    // No login props were put yet, so the check runs with empty props, FakeSecurity throws, and
    // the call is still counted once.
    UseSecurity(true);  // raises for the empty login
    EXPECT_FALSE(HasBatchFillRight());
    EXPECT_EQ(calls_->size(), 1u);
    suite::PutLoginProps("DBPath=/l.db;UserName=admin");
    // With nothing registered under the security id, the right is also refused.
    GlobalObjectFactory().Unregister(progid::kSecurityInfo);
    EXPECT_FALSE(HasBatchFillRight());
    GlobalObjectFactory().Register(progid::kSecurityInfo, [] {
        return std::make_unique<FakeAccountSets>(
            std::vector<std::pair<std::string, std::string>>{});
    });
    EXPECT_FALSE(HasBatchFillRight());  // an object that is no security server
}

TEST_F(BatchFillRight, DemoLedgerUsersWithAndWithoutTheRight) {
    // A real demo ledger: admin has the right and can see the named account set, clerk has
    // neither.
    auto dir = std::filesystem::temp_directory_path() / ("qrv_right_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    suite::LedgerLocation ledger = suite::TargetLocation((dir / "demo.db").string(), "public");
    suite::BuildDemoLedger(ledger, 0);
    suite::RegisterLedgerServers(GlobalObjectFactory());
    suite::PutLoginProps(suite::LocationProps(ledger) + "UserName=admin");
    EXPECT_TRUE(HasBatchFillRight());
    suite::PutLoginProps(suite::LocationProps(ledger) + "UserName=clerk");
    EXPECT_FALSE(HasBatchFillRight());
    EXPECT_NE(GetAcctSetProps(suite::LocationProps(ledger) + "UserName=admin", "分公司账套"), "");
    EXPECT_EQ(GetAcctSetProps(suite::LocationProps(ledger) + "UserName=clerk", "分公司账套"), "");
    std::filesystem::remove_all(dir);
}

TEST_F(BatchFillRight, AccountSetsAreFoundByNameInAnyLetterCase) {
    GlobalObjectFactory().Register(progid::kMultiAccountInfo, [] {
        return std::make_unique<FakeAccountSets>(std::vector<std::pair<std::string, std::string>>{
            {"Head Office", "DBPath=/head.db"},
            {"  Branch  ", "DBPath=/branch.db"},
            {"HEAD OFFICE", "DBPath=/second.db"},
        });
    });
    // Names match without regard to letter case. Stored names are trimmed, but the searched name
    // is not. The first match in list order wins. An unknown or empty name gives "".
    struct Case {
        const char* name;
        const char* props;
    } cases[] = {
        {"head office", "DBPath=/head.db"},  // other case; the first of two equal names
        {"BRANCH", "DBPath=/branch.db"},     // stored blanks are trimmed
        {" branch ", ""},                    // searched blanks are not
        {"Elsewhere", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GetAcctSetProps("UserName=a", c.name), c.props) << c.name;
    // A failing list and an unregistered server both give "" instead of an error.
    EXPECT_EQ(GetAcctSetProps("broken", "Head Office"), "");
    GlobalObjectFactory().Unregister(progid::kMultiAccountInfo);
    EXPECT_EQ(GetAcctSetProps("UserName=a", "Head Office"), "");
}

}  // namespace
}  // namespace qrv
