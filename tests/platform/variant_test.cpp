/*
 * Checks qrv::Variant. It covers conversions between text, numbers and booleans, the error number
 * each failed conversion raises, arrays that keep their own bounds and copy on write, and how
 * Empty, Null and typed values compare.
 */
#include "qrvvesmar/variant.h"

#include <gtest/gtest.h>

#include "qrvvesmar/error.h"

namespace qrv {
namespace {

TEST(Variant, ConversionsFollowTheOriginalLanguage) {
    // Surrounding blanks are ignored, and 2.5 rounds half to even, giving 2.
    EXPECT_EQ(Variant(" 2.5 ").ToLong(), 2);
    EXPECT_EQ(Variant(3.5).ToLong(), 4);
    EXPECT_EQ(Variant(true).ToText(), "True");
    EXPECT_EQ(Variant().ToText(), "");
    EXPECT_EQ(Variant(12.0).ToText(), "12");
    EXPECT_EQ(Variant().ToDouble(), 0);
}

TEST(Variant, BadConversionsRaiseTheirErrorNumbers) {
    // Runs f and returns the number of the Error it throws, or 0 when it returns normally.
    auto number_of = [](auto&& f) {
        try {
            f();
        } catch (const Error& e) {
            return e.number();
        }
        return 0L;
    };
    EXPECT_EQ(number_of([] { Variant("abc").ToLong(); }), errnum::kTypeMismatch);
    EXPECT_EQ(number_of([] { Variant::Null().ToText(); }), errnum::kInvalidUseOfNull);
    // 1e12 is beyond the 32-bit range that ToLong accepts, so it raises Overflow instead of
    // wrapping.
    EXPECT_EQ(number_of([] { Variant(1e12).ToLong(); }), errnum::kOverflow);
    EXPECT_EQ(number_of([] { Variant(1).AsString(); }), errnum::kTypeMismatch);
}

TEST(Variant, ArraysKeepTheirBoundsAndCopyOnWrite) {
    // Dimension 1 runs from 0 to 2 and dimension 2 from 1 to 1, as Lower(1) and Upper(1) confirm
    // below.
    Variant a(VariantArray(0, 2, 1, 1));
    a.MutableArray().At(2, 1) = Variant("x");
    Variant b = a;
    // Writing through b gives b its own array, so a still holds "x".
    b.MutableArray().At(2, 1) = Variant();
    EXPECT_EQ(a.AsArray().At(2, 1), Variant("x"));
    EXPECT_TRUE(b.AsArray().At(2, 1).IsEmpty());
    EXPECT_EQ(a.AsArray().Lower(1), 0);
    EXPECT_EQ(a.AsArray().Upper(1), 2);
    // Index 3 is past Upper(1), which is 2.
    EXPECT_THROW(a.AsArray().At(3, 1), Error);
    EXPECT_FALSE(a == b);
}

TEST(Variant, EmptyNullAndValuesAreDistinct) {
    EXPECT_TRUE(Variant().IsEmpty());
    EXPECT_TRUE(Variant::Null().IsNull());
    EXPECT_FALSE(Variant() == Variant::Null());
    // Equality also compares the stored type, so an integer 1 and a double 1.0 differ.
    EXPECT_FALSE(Variant(1) == Variant(1.0));
    EXPECT_EQ(Variant("a"), Variant(std::string("a")));
}

}  // namespace
}  // namespace qrv
