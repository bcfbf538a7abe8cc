// How a host fills the login context of this process: the PropsString it was
// given, with an optional SQLite ledger path that names the database.
#pragma once

#include <string>

namespace qrv::suite {

// The login PropsString for `props` (may be empty) and a SQLite `ledger_path`
// (empty: none). With a ledger, the pairs "DBType=sqlite;DBPath=<path>;" come
// first and the pairs of `props` that name a database (DBType, DBPath,
// ConnInfo, Schema, whatever their case) are dropped; the other pairs follow
// in their order.
// Raises qrv::Error 5 when the path holds a ";", which a PropsString cannot
// carry.
std::string ComposeLoginProps(const std::string& props, const std::string& ledger_path);

// Puts `props` into this process's shared property store as "PropsString".
// An empty text removes it, which leaves the login context empty.
void PutLoginProps(const std::string& props);

}  // namespace qrv::suite
