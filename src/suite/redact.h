// Redaction of credentials. Every text that may carry a PropsString, a
// PostgreSQL connection string or a database message goes through here before
// it is put into an error, a message or a log line.
#pragma once

#include <string>
#include <string_view>

namespace qrv::suite {

// `text` with the value of every password-like key=value pair (password, pwd,
// passwd, sslpassword, ReaderPassword, any letter case, in a PropsString or a
// libpq connection string, quoted or not; a plain value up to the next ";",
// line end or following key=value pair), the password of every URI user part
// (scheme://user:password@host) and the URI part that libpq quotes when it
// cannot percent-decode it replaced by "***".
std::string RedactCredentials(std::string_view text);

}  // namespace qrv::suite
