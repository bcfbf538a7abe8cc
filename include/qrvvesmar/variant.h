// Variant: the value type that crosses every interface of the component.
//
// A Variant is Empty (never set), Null (no value), a Boolean, a Long (signed
// 32-bit), a Double, a String (UTF-8), raw bytes (a report blob) or a
// two-dimensional array of Variants with its own lower bounds.
// Copies are deep except for arrays, which share their elements until one
// copy is written through MutableArray().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace qrv {

struct EmptyValue {
    bool operator==(const EmptyValue&) const = default;
};
struct NullValue {
    bool operator==(const NullValue&) const = default;
};
using Bytes = std::vector<std::uint8_t>;

class Variant;

// A two-dimensional array indexed (i, j) with lower bounds lower1 and lower2,
// as an Automation SAFEARRAY is. Elements are stored row-major.
class VariantArray {
  public:
    VariantArray(long lower1, long upper1, long lower2, long upper2);

    long Lower(int dimension) const { return dimension == 1 ? lower1_ : lower2_; }
    long Upper(int dimension) const { return dimension == 1 ? upper1_ : upper2_; }

    // REQUIRES: Lower(1) <= i <= Upper(1) and Lower(2) <= j <= Upper(2);
    // throws qrv::Error 9 ("Subscript out of range") otherwise.
    const Variant& At(long i, long j) const;
    Variant& At(long i, long j);

    bool operator==(const VariantArray& other) const;

  private:
    std::size_t Offset(long i, long j) const;

    long lower1_, upper1_, lower2_, upper2_;
    std::vector<Variant> items_;
};

class Variant {
  public:
    enum class Type { Empty, Null, Boolean, Long, Double, String, Blob, Array };

    Variant() = default;
    Variant(NullValue) : value_(NullValue{}) {}
    Variant(bool b) : value_(b) {}
    Variant(std::int32_t l) : value_(l) {}
    Variant(double d) : value_(d) {}
    Variant(std::string s) : value_(std::move(s)) {}
    Variant(const char* s) : value_(std::string(s)) {}
    Variant(Bytes b) : value_(std::move(b)) {}
    Variant(VariantArray a) : value_(std::make_shared<VariantArray>(std::move(a))) {}

    static Variant Null() { return Variant(NullValue{}); }

    Type type() const { return static_cast<Type>(value_.index()); }
    bool IsEmpty() const { return type() == Type::Empty; }
    bool IsNull() const { return type() == Type::Null; }
    bool IsString() const { return type() == Type::String; }
    bool IsNumeric() const { return type() == Type::Long || type() == Type::Double; }

    // Typed access. REQUIRES: the Variant holds that type; throws qrv::Error 13
    // ("Type mismatch") otherwise.
    bool AsBool() const;
    std::int32_t AsLong() const;
    double AsDouble() const;  // a Long widens
    const std::string& AsString() const;
    const Bytes& AsBytes() const;
    const VariantArray& AsArray() const;
    VariantArray& MutableArray();  // detaches a shared array first

    // The conversions of the original language: ToText renders a number or a
    // Boolean as CStr does ("True", "12.5"); Empty gives "". Null raises 94.
    std::string ToText() const;
    // CLng: a number or a numeric text rounded half to even; raises 13 on a
    // text that is not numeric and 6 on overflow.
    std::int32_t ToLong() const;
    // CDbl: raises 13 on a text that is not numeric.
    double ToDouble() const;

    bool operator==(const Variant& other) const;

  private:
    std::variant<EmptyValue, NullValue, bool, std::int32_t, double, std::string, Bytes,
                 std::shared_ptr<VariantArray>>
        value_;
};

}  // namespace qrv
