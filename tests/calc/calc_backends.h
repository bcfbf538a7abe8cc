// The calc tests' ledgers on SQLite and on PostgreSQL (QRV_TEST_PG), as the
// server tests keep theirs (suite/ledger_fixture.h): without QRV_TEST_PG the
// PostgreSQL cases skip, or fail when QRV_REQUIRE_PG is set.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "suite/ledger_db.h"
#include "suite/ledger_fixture.h"
#include "suite/ledger_setup.h"

namespace qrv::testing {

using suite::testing::Backend;
using suite::testing::BackendName;

inline const auto kBackends = ::testing::Values(Backend::kSqlite, Backend::kPostgres);

// The connection string of the test server into `conninfo`; records a skip
// or, under QRV_REQUIRE_PG, a failure when there is none.
inline void PostgresServer(std::string& conninfo) {
    const char* given = std::getenv("QRV_TEST_PG");
    if (given != nullptr && *given != '\0') {
        conninfo = given;
        return;
    }
    const char* required = std::getenv("QRV_REQUIRE_PG");
    if (required != nullptr && *required != '\0')
        GTEST_FAIL() << "QRV_REQUIRE_PG is set but QRV_TEST_PG is not: the PostgreSQL cases "
                        "cannot run";
    GTEST_SKIP() << "QRV_TEST_PG is not set: no PostgreSQL server for this test";
}

// Drops the account sets in `schemas` with their reading roles.
inline void DropSchemas(const std::string& conninfo, const std::vector<std::string>& schemas) {
    if (schemas.empty()) return;
    std::string script;
    for (const std::string& schema : schemas)
        script += "DROP SCHEMA IF EXISTS \"" + schema + "\" CASCADE; DROP ROLE IF EXISTS \"" +
                  "qrv_reader_" + schema + "\";";
    suite::OpenLedgerDb(suite::TargetLocation(conninfo, schemas[0]), suite::OpenMode::kWrite)
        ->ExecuteScript(script);
}

}  // namespace qrv::testing
