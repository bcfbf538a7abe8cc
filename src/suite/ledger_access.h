// What the server classes share: opening the ledger of a PropsString, and
// turning query results into recordsets and records.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/record_list.h"
#include "platform/recordset.h"
#include "suite/ledger_servers.h"

namespace qrv::suite {

struct LedgerSession {
    LedgerLocation location;
    std::unique_ptr<LedgerDb> db;
};

class LedgerAccess {
  public:
    explicit LedgerAccess(LedgerOpener opener) : opener_(std::move(opener)) {}
    // Parses `props` and opens its ledger; raises as ParseLedgerLocation and
    // the opener do.
    LedgerSession Open(const std::string& props) const;

  private:
    LedgerOpener opener_;
};

// The id of the filter " FParentID=<id>": blanks around the parts allowed,
// the key in any letter case, the id a decimal whole number. Any other text
// raises kCommandFailed; nothing of it reaches a statement.
std::int32_t ParseParentFilter(const std::string& filter);

// The table as a recordset, with the named 0/1 columns turned into Booleans.
Recordset ToRecordset(RecordTable table, std::initializer_list<const char*> boolean_fields);

// The first row of the table as a record, the named columns turned into
// Booleans; raises kNoSuchRecord naming `what` when the table is empty.
RecordItem ToSingleRecord(RecordTable table, std::initializer_list<const char*> boolean_fields,
                          const std::string& what);

// The rows of the table as records sharing one list of field names.
RecordList ToRecordList(RecordTable table);

// Registration of each group of servers (ledger_servers.cpp calls them all).
void RegisterAccountServers(ObjectFactory& factory, const LedgerAccess& access);
void RegisterItemServers(ObjectFactory& factory, const LedgerAccess& access);
void RegisterCashServers(ObjectFactory& factory, const LedgerAccess& access);
void RegisterLoginServers(ObjectFactory& factory, const LedgerAccess& access);
void RegisterSqlRetrieval(ObjectFactory& factory, const LedgerAccess& access);
void RegisterFuncDriver(ObjectFactory& factory, const LedgerAccess& access);

}  // namespace qrv::suite
