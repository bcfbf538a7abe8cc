// How large a user's statement grows inside the database's parser. Both
// SQLite and PostgreSQL copy the definition of a WITH query into every place
// that names it before they plan, and a definition
// that names an earlier one twice doubles it: twenty such lines make a
// million copies. Neither database looks at the clock or the cancel request
// while it copies, so such a text runs past any time limit and takes the
// memory of the machine. ExpandedTokens estimates the size after copying
// from the text alone, so that the query can be refused before it is
// prepared.
#pragma once

#include <cstddef>
#include <string_view>

namespace qrv::suite {

enum class SqlDialect { kSqlite, kPostgres };

struct SqlLexing {
    SqlDialect dialect = SqlDialect::kSqlite;
    // PostgreSQL with standard_conforming_strings off: a backslash escapes
    // the next character in every string, not only in E'...'.
    bool backslash_strings = false;
};

// The number of tokens of `sql` once every name of a WITH query is replaced
// by its definition (recursively), counted from the text: a name
// counts as a reference wherever it stands as a word or quoted identifier
// after its definition, so the estimate is never below what the parser
// copies. Saturates at a large value instead of overflowing.
std::size_t ExpandedTokens(std::string_view sql, const SqlLexing& lexing);

// The most tokens a user's statement may expand to (a few hundred
// milliseconds of parsing).
inline constexpr std::size_t kMaxExpandedTokens = 1'000'000;

}  // namespace qrv::suite
