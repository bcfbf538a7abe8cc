// Inserting many rows into one table with few statements: rows are buffered
// and written as one multi-row INSERT per batch.
#pragma once

#include <string>
#include <vector>

#include "suite/ledger_db.h"

namespace qrv::suite {

class BulkInsert {
  public:
    // `columns` is the column list as written in the INSERT ("id, name").
    // `parent`, when given, holds the rows this table's rows refer to: it is
    // flushed first.
    BulkInsert(LedgerDb& db, std::string table, std::string columns, std::size_t width,
               BulkInsert* parent = nullptr);
    ~BulkInsert() = default;
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // REQUIRES: values.size() == width.
    void Add(std::vector<Variant> values);
    // Writes what is buffered; call before the rows are read back.
    void Flush();

  private:
    LedgerDb& db_;
    std::string table_, columns_;
    std::size_t width_;
    BulkInsert* parent_;
    std::size_t rows_ = 0;
    std::vector<Variant> params_;
};

}  // namespace qrv::suite
