/*
 * Gives Variant its checked accessors and conversions, and VariantArray its two-dimensional
 * storage. The As accessors return the held alternative and raise Type mismatch for any other;
 * only AsDouble also widens a Long. The To conversions apply coercion rules, and Null raises
 * Invalid use of Null. Arrays are held through shared pointers, so copies of a Variant share one
 * array until MutableArray clones it for a writer.
 */
#include "qrvvesmar/variant.h"

#include "platform/text.h"
#include "qrvvesmar/error.h"

namespace qrv {
namespace {

[[noreturn]] void TypeMismatch() { throw Error(errnum::kTypeMismatch, "Type mismatch"); }

}  // namespace

VariantArray::VariantArray(long lower1, long upper1, long lower2, long upper2)
    : lower1_(lower1), upper1_(upper1), lower2_(lower2), upper2_(upper2) {
    // Bounds are inclusive, so an upper bound one below the lower gives an empty dimension;
    // anything lower raises Subscript out of range.
    long rows = upper1 - lower1 + 1, cols = upper2 - lower2 + 1;
    if (rows < 0 || cols < 0) throw Error(errnum::kSubscriptOutOfRange, "Subscript out of range");
    items_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
}

std::size_t VariantArray::Offset(long i, long j) const {
    if (i < lower1_ || i > upper1_ || j < lower2_ || j > upper2_)
        throw Error(errnum::kSubscriptOutOfRange, "Subscript out of range");
    // Row-major layout: with bounds 1 to 3 and 1 to 2, At(2, 2) is items_[(2 - 1) * 2 + (2 - 1)],
    // which is items_[3].
    return static_cast<std::size_t>(i - lower1_) * static_cast<std::size_t>(upper2_ - lower2_ + 1) +
           static_cast<std::size_t>(j - lower2_);
}

const Variant& VariantArray::At(long i, long j) const { return items_[Offset(i, j)]; }
Variant& VariantArray::At(long i, long j) { return items_[Offset(i, j)]; }

bool VariantArray::operator==(const VariantArray& other) const {
    // Arrays of the same size but with different bounds are unequal.
    return lower1_ == other.lower1_ && upper1_ == other.upper1_ && lower2_ == other.lower2_ &&
           upper2_ == other.upper2_ && items_ == other.items_;
}

bool Variant::AsBool() const {
    if (auto* b = std::get_if<bool>(&value_)) return *b;
    // TypeMismatch never returns, so no value is needed after it.
    TypeMismatch();
}

std::int32_t Variant::AsLong() const {
    if (auto* l = std::get_if<std::int32_t>(&value_)) return *l;
    TypeMismatch();
}

double Variant::AsDouble() const {
    if (auto* d = std::get_if<double>(&value_)) return *d;
    if (auto* l = std::get_if<std::int32_t>(&value_)) return *l;
    TypeMismatch();
}

const std::string& Variant::AsString() const {
    if (auto* s = std::get_if<std::string>(&value_)) return *s;
    TypeMismatch();
}

const Bytes& Variant::AsBytes() const {
    if (auto* b = std::get_if<Bytes>(&value_)) return *b;
    TypeMismatch();
}

const VariantArray& Variant::AsArray() const {
    if (auto* a = std::get_if<std::shared_ptr<VariantArray>>(&value_)) return **a;
    TypeMismatch();
}

VariantArray& Variant::MutableArray() {
    auto* a = std::get_if<std::shared_ptr<VariantArray>>(&value_);
    if (!a) TypeMismatch();
    // Copy on write: when another Variant shares the array, this one takes a private copy first,
    // so the write does not show through the others.
    if (a->use_count() > 1) *a = std::make_shared<VariantArray>(**a);
    return **a;
}

std::string Variant::ToText() const {
    switch (type()) {
        case Type::Empty:
            return "";
        case Type::Null:
            throw Error(errnum::kInvalidUseOfNull, "Invalid use of Null");
        case Type::Boolean:
            // Booleans read as the words True and False, and Doubles in FormatNumber's form.
            return AsBool() ? "True" : "False";
        case Type::Long:
            return std::to_string(AsLong());
        case Type::Double:
            return text::FormatNumber(AsDouble());
        case Type::String:
            return AsString();
        default:
            TypeMismatch();
    }
}

double Variant::ToDouble() const {
    switch (type()) {
        case Type::Empty:
            return 0;
        case Type::Null:
            throw Error(errnum::kInvalidUseOfNull, "Invalid use of Null");
        case Type::Boolean:
            // True converts to -1 and False to 0.
            return AsBool() ? -1 : 0;
        case Type::Long:
        case Type::Double:
            return AsDouble();
        case Type::String:
            // A String counts only when the whole text, blanks aside, is one number; otherwise it
            // raises Type mismatch.
            if (auto v = text::ParseNumber(AsString())) return *v;
            TypeMismatch();
        default:
            TypeMismatch();
    }
}

std::int32_t Variant::ToLong() const {
    if (type() == Type::Long) return AsLong();
    if (auto l = text::ToLong(ToDouble())) return *l;
    throw Error(errnum::kOverflow, "Overflow");
}

bool Variant::operator==(const Variant& other) const {
    // Arrays are compared by bounds and contents, since comparing the held shared pointers would
    // only test whether both share one array. Values of different alternatives, such as Long 1 and
    // Double 1.0, are unequal.
    if (type() == Type::Array && other.type() == Type::Array) return AsArray() == other.AsArray();
    return value_ == other.value_;
}

}  // namespace qrv
