// The batch-fill right of the logged-in user, and the PropsString of an
// account set found by its name.
#pragma once

#include <string>

namespace qrv {

// True when the login's user may batch fill: the security server's
// AccessCheck(login PropsString, 126, 3, &H20000). Any failure (no server,
// no login, a failing call) gives False. Never raises.
bool HasBatchFillRight();

// The PropsString of the first account set, among those the user of
// `sPropsString` may use, whose name (trimmed, upper-cased) equals
// `sAcctSetName` upper-cased (not trimmed). "" when none does or on any
// failure. Never raises.
std::string GetAcctSetProps(const std::string& sPropsString, const std::string& sAcctSetName);

}  // namespace qrv
