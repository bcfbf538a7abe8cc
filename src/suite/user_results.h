// What both databases share when they collect the result of a user's query:
// the limits on its rows and bytes, and values that keep every digit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qrvvesmar/error.h"
#include "qrvvesmar/variant.h"
#include "suite/ledger_errors.h"
#include "suite/ledger_props.h"
#include "suite/sql_expansion.h"

namespace qrv::suite {

// Counts the rows of a result as they arrive, against SqlMaxRows and
// SqlMaxBytes. A row is counted before its values are copied, so a result
// holds at most the budget.
class ResultBudget {
  public:
    explicit ResultBudget(const SqlLimits& limits) : limits_(limits) {}

    // What one value costs in the result: the Variant and its text.
    static std::size_t ValueBytes(std::size_t text_bytes) { return sizeof(Variant) + text_bytes; }

    // Takes one more row of `bytes` bytes; raises kLimitReached when the
    // result would pass either limit.
    void AddRow(std::size_t bytes) {
        if (rows_ >= limits_.max_rows)
            throw Error(ledger_error::kLimitReached,
                        "The query returned more than " + std::to_string(limits_.max_rows) +
                            " rows (SqlMaxRows)",
                        "Ledger");
        auto budget = static_cast<std::size_t>(limits_.max_bytes);
        if (bytes > budget - bytes_)
            throw Error(ledger_error::kLimitReached,
                        "The query's result is larger than " + std::to_string(limits_.max_bytes) +
                            " bytes (SqlMaxBytes)",
                        "Ledger");
        ++rows_;
        bytes_ += bytes;
    }

  private:
    SqlLimits limits_;
    long rows_ = 0;
    std::size_t bytes_ = 0;
};

// A whole number of a user's query: a Long when it fits 32 bits, else its
// decimal text, since a Double would lose the digits past the 15th.
inline Variant ExactWholeNumber(long long n) {
    if (n >= INT32_MIN && n <= INT32_MAX) return Variant(static_cast<std::int32_t>(n));
    return Variant(std::to_string(n));
}

// Raises kLimitReached when the statement's WITH queries would grow past
// kMaxExpandedTokens inside the parser (see sql_expansion.h).
inline void CheckExpansion(std::string_view sql, const SqlLexing& lexing) {
    if (ExpandedTokens(sql, lexing) > kMaxExpandedTokens)
        throw Error(ledger_error::kLimitReached,
                    "The statement is too complex: its WITH queries would grow to more than " +
                        std::to_string(kMaxExpandedTokens) + " parts in the database's parser",
                    "Ledger");
}

}  // namespace qrv::suite
