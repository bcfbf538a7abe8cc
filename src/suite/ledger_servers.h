// The suite's servers on the ledger database, registered in an object
// factory under their ProgIDs (platform/servers.h). Each call opens the
// ledger its PropsString names, runs bound statements and closes it again.
#pragma once

#include <functional>
#include <memory>

#include "platform/object_factory.h"
#include "suite/ledger_db.h"

namespace qrv::suite {

// Opens the ledger of a location for reading. Tests pass one that wraps the
// real ledger in a FaultyLedgerDb.
using LedgerOpener = std::function<std::unique_ptr<LedgerDb>(const LedgerLocation&)>;

// OpenLedgerDb(location, OpenMode::kRead).
LedgerOpener DefaultLedgerOpener();

// Registers every server. The report-function driver objects (FuncInfo,
// GlobalObj) created from this registration share one context, as the
// driver of a process does.
void RegisterLedgerServers(ObjectFactory& factory, LedgerOpener opener = DefaultLedgerOpener());

}  // namespace qrv::suite
