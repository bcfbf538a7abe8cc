/*
 * Builds one LedgerAccess from the opener and hands it to each group of servers as they register
 * with the factory.
 */
#include "suite/ledger_servers.h"

#include "suite/ledger_access.h"

namespace qrv::suite {

LedgerOpener DefaultLedgerOpener() {
    // Read mode, so every opening checks the ledger format.
    return [](const LedgerLocation& location) { return OpenLedgerDb(location, OpenMode::kRead); };
}

void RegisterLedgerServers(ObjectFactory& factory, LedgerOpener opener) {
    LedgerAccess access(std::move(opener));
    RegisterAccountServers(factory, access);
    RegisterItemServers(factory, access);
    RegisterCashServers(factory, access);
    RegisterLoginServers(factory, access);
    RegisterSqlRetrieval(factory, access);
    RegisterFuncDriver(factory, access);
}

}  // namespace qrv::suite
