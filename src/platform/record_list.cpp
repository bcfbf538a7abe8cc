/*
 * Stores each record as a value vector beside a name vector, which records of one list can share
 * through a shared pointer. Both lookups turn the 1-based positions callers use into 0-based
 * vector indices and raise an error rather than read outside them.
 */
#include "platform/record_list.h"

#include "platform/text.h"
#include "qrvvesmar/error.h"

namespace qrv {

RecordItem::RecordItem(std::shared_ptr<const std::vector<std::string>> names,
                       std::vector<Variant> values)
    : names_(std::move(names)), values_(std::move(values)) {}

const std::string& RecordItem::FieldName(long i) const {
    if (i < 1 || i > FieldCount())
        throw Error(errnum::kSubscriptOutOfRange, "Subscript out of range");
    return (*names_)[static_cast<std::size_t>(i - 1)];
}

const Variant& RecordItem::Field(const std::string& name) const {
    // A linear search by position, so when names repeat the first match wins; the loop bound is
    // values_, so it relies on the names being at least as many.
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (text::EqualsNoCase((*names_)[i], name)) return values_[i];
    throw Error(errnum::kFieldNotFound, "Item cannot be found in the collection: " + name);
}

const RecordItem& RecordList::Item(long i) const {
    if (i < LowerBound() || i > UpperBound())
        throw Error(errnum::kSubscriptOutOfRange, "Subscript out of range");
    // LowerBound is fixed at 1, so item i is items_[i - 1].
    return items_[static_cast<std::size_t>(i - 1)];
}

}  // namespace qrv
