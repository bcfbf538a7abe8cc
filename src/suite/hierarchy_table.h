// The calls shared by the tables of hierarchical codes (accounts, management
// accounts, cash-flow items): the whole list or the children of one entry,
// and the detail record of one code.
#pragma once

#include <string>

#include "suite/ledger_access.h"

namespace qrv::suite {

class HierarchyTable {
  public:
    // `table` and `id_field` are names of our own, never caller text.
    HierarchyTable(LedgerAccess access, const char* table, const char* id_field)
        : access_(std::move(access)), table_(table), id_field_(id_field) {}

    // FNumber, FName, FLevel, FDetail ordered by code: all entries for an
    // empty filter, the children for " FParentID=<id>"; another filter raises.
    Recordset List(const std::string& props, const std::string& filter) const;
    // The id field, FName, FLevel, FDetail of the code; raises kNoSuchRecord
    // when there is no such code.
    RecordItem Detail(const std::string& props, const std::string& code) const;

  private:
    LedgerAccess access_;
    std::string table_, id_field_;
};

}  // namespace qrv::suite
