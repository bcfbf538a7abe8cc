// A demo ledger for server tests, on SQLite (always) or PostgreSQL (when
// QRV_TEST_PG holds a connection string), with the servers registered in a
// factory of the test's own. Every ledger access goes through a
// FaultyLedgerDb whose plan the test may set. Without QRV_TEST_PG the
// PostgreSQL cases skip, unless QRV_REQUIRE_PG is set (scripts/test.sh sets
// it): then they fail, so that a run that left them out cannot pass.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/object_factory.h"
#include "platform/servers.h"
#include "suite/faulty_ledger_db.h"
#include "suite/ledger_db.h"
#include "suite/ledger_servers.h"
#include "suite/ledger_setup.h"
#include "suite/pg_ledger_db.h"

namespace qrv::suite::testing {

enum class Backend { kSqlite, kPostgres };

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::kSqlite ? "Sqlite" : "Postgres";
}

inline std::string UniqueName() {
    static std::atomic<int> counter{0};
    return "t" + std::to_string(getpid()) + "_" + std::to_string(counter++);
}

class LedgerTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (GetParam() == Backend::kPostgres) {
            const char* conninfo = std::getenv("QRV_TEST_PG");
            if (conninfo == nullptr || *conninfo == '\0') {
                const char* required = std::getenv("QRV_REQUIRE_PG");
                if (required != nullptr && *required != '\0')
                    GTEST_FAIL() << "QRV_REQUIRE_PG is set but QRV_TEST_PG is not: the "
                                    "PostgreSQL cases cannot run";
                GTEST_SKIP() << "QRV_TEST_PG is not set: no PostgreSQL server for this test";
            }
            main_ = TargetLocation(conninfo, UniqueName());
        } else {
            dir_ = std::filesystem::temp_directory_path() / ("qrv_ledger_" + UniqueName());
            std::filesystem::create_directories(dir_);
            main_ = TargetLocation((dir_ / "demo.db").string(), "public");
        }
        BuildDemoLedger(main_, 0);
        RegisterLedgerServers(factory_, [plan = faults_](const LedgerLocation& location) {
            return std::make_unique<FaultyLedgerDb>(OpenLedgerDb(location, OpenMode::kRead), plan);
        });
    }

    void TearDown() override {
        if (!main_.conninfo.empty()) {
            std::unique_ptr<LedgerDb> db = OpenLedgerDb(main_, OpenMode::kWrite);
            std::string script;
            for (const std::string& schema : {main_.schema, BranchLocation(main_).schema})
                script += "DROP SCHEMA IF EXISTS \"" + schema +
                          "\" CASCADE; DROP ROLE IF EXISTS \"" + ReaderRole(schema) + "\";";
            db->ExecuteScript(script);
        }
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    // The PropsString of the demo's main set for `user`, with `extra` pairs.
    std::string Props(const std::string& user = "admin", const std::string& extra = "") const {
        return LocationProps(main_) + "UserName=" + user + ";Language=chs;" + extra;
    }

    template <class T>
    std::unique_ptr<T> Create(const char* progId) {
        return factory_.Create<T>(progId);
    }

    // The number of rows of a table, read past the fault plan.
    long CountRows(const std::string& table) const {
        std::unique_ptr<LedgerDb> db = OpenLedgerDb(main_, OpenMode::kRead);
        return db->Query("SELECT COUNT(*) FROM " + table, {}).rows.at(0).at(0).ToLong();
    }

    LedgerLocation main_;
    std::filesystem::path dir_;  // SQLite: the directory of the ledger files
    std::shared_ptr<FaultPlan> faults_ = std::make_shared<FaultPlan>();
    ObjectFactory factory_;
};

}  // namespace qrv::suite::testing
