#include "suite/blob_kit.h"

#include <gtest/gtest.h>

#include "qrvvesmar/error.h"

namespace qrv::suite {
namespace {

TEST(BlobKit, EncodesAsBase64AndDecodesBack) {
    struct Case {
        Variant value;
        const char* encoded;
        const char* decoded;
    } cases[] = {
        {Variant(""), "", ""},
        {Variant("f"), "Zg==", "f"},
        {Variant("fo"), "Zm8=", "fo"},
        {Variant("foo"), "Zm9v", "foo"},
        {Variant(" "), "IA==", " "},
        {Variant("科目"), "56eR55uu", "科目"},
        {Variant("a\"b,c\r\nd"), "YSJiLGMNCmQ=", "a\"b,c\r\nd"},
        {Variant(12.5), "MTIuNQ==", "12.5"},
        {Variant(true), "VHJ1ZQ==", "True"},
    };
    BlobKitCtrl kit;
    for (const Case& c : cases) {
        Variant v = c.value;
        kit.Encode(v);
        EXPECT_EQ(v, Variant(c.encoded)) << c.decoded;
        kit.Decode(v);
        EXPECT_EQ(v, Variant(c.decoded)) << c.encoded;
    }
}

TEST(BlobKit, EncodedFormNeverHoldsADoubleQuote) {
    std::string all_bytes;
    for (int b = 1; b < 256; ++b) all_bytes += static_cast<char>(b);
    BlobKitCtrl kit;
    Variant v(all_bytes);
    kit.Encode(v);
    EXPECT_EQ(v.AsString().find('"'), std::string::npos);
    kit.Decode(v);
    EXPECT_EQ(v, Variant(all_bytes));
}

TEST(BlobKit, DecodeRefusesWhatIsNotBase64) {
    BlobKitCtrl kit;
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zg=a", "=Zga", "Zm9v\"", "Zm 9"}) {
        Variant v(bad);
        EXPECT_THROW(kit.Decode(v), Error) << bad;
    }
    Variant number(5);
    EXPECT_THROW(kit.Decode(number), Error);
    Variant null = Variant::Null();
    EXPECT_THROW(kit.Encode(null), Error);
}

}  // namespace
}  // namespace qrv::suite
