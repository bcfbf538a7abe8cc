// A user's reading query on the ledger of an account set, for the SQL page of
// the batch-fill dialog: a keyword guard refuses texts that could change data
// or database objects before anything reaches the database, which refuses
// anything else that would write.
#pragma once

#include <string>

#include "platform/message_service.h"
#include "qrvvesmar/variant.h"

namespace qrv::batchfill {

// The guard's message for the first refused keyword in the query (INSERT,
// DELETE, UPDATE, CREATE, DROP, searched in that order anywhere in the text
// without regard to case), or "" when the text passes.
std::string GuardMessage(const std::string& sql);

// Runs `sSql` through the SQL retrieval server with `sPropsString`. On
// success with at least one record, `vResult` becomes an array (row, column)
// from 0: row 0 the field names, then one row per record, values as texts and
// Null as Empty; without records it is left as it was. Returns the server's
// answer. A refused keyword or a failing query shows its message through
// `messages` and returns False.
bool RunSafeQuery(const std::string& sPropsString, const std::string& sSql, Variant& vResult,
                  MessageService& messages);

}  // namespace qrv::batchfill
