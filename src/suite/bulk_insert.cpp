/*
 * Buffers row values in one flat list and writes them as one numbered-placeholder INSERT on every
 * 64th row or on an explicit Flush.
 */
#include "suite/bulk_insert.h"

namespace qrv::suite {
namespace {

// Rows per statement: well below the bound-parameter limits of both databases.
constexpr std::size_t kBatchRows = 64;

}  // namespace

BulkInsert::BulkInsert(LedgerDb& db, std::string table, std::string columns, std::size_t width,
                       BulkInsert* parent)
    : db_(db),
      table_(std::move(table)),
      columns_(std::move(columns)),
      width_(width),
      parent_(parent) {}

void BulkInsert::Add(std::vector<Variant> values) {
    for (Variant& v : values) params_.push_back(std::move(v));
    if (++rows_ == kBatchRows) Flush();
}

void BulkInsert::Flush() {
    if (rows_ == 0) return;
    // The parent's pending rows go in first, so the rows this batch refers to already exist.
    if (parent_) parent_->Flush();
    std::string sql = "INSERT INTO " + table_ + " (" + columns_ + ") VALUES ";
    std::size_t n = 0;
    // Placeholder numbers run on across rows. With width 2 and 2 rows the text is ($1, $2), ($3,
    // $4), matching params_ in order.
    for (std::size_t r = 0; r < rows_; ++r) {
        sql += r == 0 ? "(" : ", (";
        for (std::size_t c = 0; c < width_; ++c)
            sql += (c == 0 ? "$" : ", $") + std::to_string(++n);
        sql += ")";
    }
    db_.Query(sql, params_);
    params_.clear();
    rows_ = 0;
}

}  // namespace qrv::suite
