// The registry of account sets in a ledger: the sets a user may use, each
// with the PropsString that reaches its database.
#pragma once

#include <string>

#include "suite/ledger_access.h"

namespace qrv::suite {

// FName and FPropsString of the account sets the user of `props` may use, in
// registry order. Each FPropsString is the stored one with the UserName and
// Language of `props` added when it has none of its own, so that it serves
// the same user in the same language. No user: an empty table.
RecordTable AccountSetsOfUser(const LedgerAccess& access, const std::string& props);

}  // namespace qrv::suite
