// The error numbers the ledger and its servers raise: the OLE DB codes a
// database client of the suite would see.
#pragma once

namespace qrv::suite::ledger_error {

// The ledger cannot be opened or reached, or the PropsString names none.
constexpr long kUnavailable = 0x80004005L;
// A statement failed: bad syntax, a constraint, a corrupt file.
constexpr long kCommandFailed = 0x80040E14L;
// The statement names a table that does not exist.
constexpr long kTableNotFound = 0x80040E37L;
// The statement would write or reach beyond the ledger.
constexpr long kPermissionDenied = 0x80040E09L;
// The statement ran over the time limit or the row limit.
constexpr long kLimitReached = 0x80040E31L;
// No record has the code asked for (the recordset number for "no current
// record").
constexpr long kNoSuchRecord = 3021L;

}  // namespace qrv::suite::ledger_error
