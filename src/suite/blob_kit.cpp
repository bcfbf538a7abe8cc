/*
 * Converts a value's text to padded base64 and back for BlobKitCtrl. Decoding is strict, and
 * anything malformed raises an invalid-procedure-call error.
 */
#include "suite/blob_kit.h"

#include <algorithm>
#include <string_view>

#include "qrvvesmar/error.h"

namespace qrv::suite {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string ToBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The 24-bit group is filled with zero bytes past the tail. Digit k is written only when k
        // <= n, so 1 byte gives 2 digits and "==", and 2 bytes give 3 digits and "=". For example,
        // "M" becomes "TQ==".
        std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned long group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            unsigned char byte = k < n ? static_cast<unsigned char>(bytes[i + k]) : 0;
            group = (group << 8) | byte;
        }
        for (std::size_t k = 0; k < 4; ++k) {
            out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return out;
}

[[noreturn]] void NotBase64() {
    throw Error(errnum::kInvalidProcedureCall, "Invalid procedure call: not an encoded value",
                kBlobKitProgId);
}

std::string FromBase64(std::string_view text) {
    // Only whole 4-character groups are accepted, so an empty text decodes to empty text.
    if (text.size() % 4 != 0) NotBase64();
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        unsigned long group = 0;
        std::size_t padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            std::size_t digit = kAlphabet.find(c);
            // '=' counts as a zero digit only in the third or fourth place of the last group. A
            // non-alphabet character anywhere else, or any non-'=' after a '=', is refused.
            if (c == '=' && last && k >= 2) {
                ++padding;
                digit = 0;
            } else if (digit == std::string_view::npos || padding > 0) {
                NotBase64();
            }
            group = (group << 6) | digit;
        }
        // Each '=' drops one output byte: "TQ==" yields 1 byte and "TWE=" yields 2.
        for (std::size_t k = 0; k < 3 - padding; ++k) {
            out += static_cast<char>((group >> (16 - 8 * k)) & 0xFF);
        }
    }
    return out;
}

}  // namespace

void BlobKitCtrl::Encode(Variant& value) { value = Variant(ToBase64(value.ToText())); }

void BlobKitCtrl::Decode(Variant& value) { value = Variant(FromBase64(value.AsString())); }

}  // namespace qrv::suite
