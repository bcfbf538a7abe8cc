// RecordItem and RecordList: the record types some servers return instead of
// a recordset. A RecordItem is one record of named fields; a RecordList is a
// sequence of them indexed from LowerBound to UpperBound.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qrvvesmar/variant.h"

namespace qrv {

class RecordItem {
  public:
    RecordItem() = default;
    // REQUIRES: names.size() == values.size().
    RecordItem(std::shared_ptr<const std::vector<std::string>> names, std::vector<Variant> values);

    long FieldCount() const { return static_cast<long>(values_.size()); }
    // The name of field i, counted from 1. Raises 9 outside 1 ... FieldCount.
    const std::string& FieldName(long i) const;
    // The value of the field of that name, compared without regard to case.
    // Raises 3265 when the record has no such field.
    const Variant& Field(const std::string& name) const;

  private:
    std::shared_ptr<const std::vector<std::string>> names_;
    std::vector<Variant> values_;
};

class RecordList {
  public:
    // An empty list has LowerBound 1 and UpperBound 0.
    long LowerBound() const { return 1; }
    long UpperBound() const { return static_cast<long>(items_.size()); }
    // Item i, LowerBound <= i <= UpperBound; raises 9 otherwise.
    const RecordItem& Item(long i) const;

    void Append(RecordItem item) { items_.push_back(std::move(item)); }
    void Clear() { items_.clear(); }

  private:
    std::vector<RecordItem> items_;
};

}  // namespace qrv
