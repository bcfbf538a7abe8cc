#include "suite/redact.h"

#include <array>
#include <cctype>

#include "platform/text.h"

namespace qrv::suite {
namespace {

constexpr std::string_view kMask = "***";
// sslpassword is libpq's passphrase of the client key; ReaderPassword the
// PropsString's password of the PostgreSQL reading role.
constexpr std::array<std::string_view, 5> kSecretKeys = {"password", "passwd", "pwd", "sslpassword",
                                                         "readerpassword"};
// libpq quotes the part of a URI it cannot decode, which may be the password.
constexpr std::array<std::string_view, 2> kUriDecodeErrors = {"percent-encoded token: \"",
                                                              "percent-encoded value: \""};

bool IsKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// True when a key=value pair starts at `pos`, after blanks.
bool StartsPair(std::string_view s, std::size_t pos) {
    while (pos < s.size() && IsBlank(s[pos])) ++pos;
    std::size_t key = pos;
    while (pos < s.size() && IsKeyChar(s[pos])) ++pos;
    if (pos == key) return false;
    while (pos < s.size() && IsBlank(s[pos])) ++pos;
    return pos < s.size() && s[pos] == '=';
}

// The end of a value that starts at `pos`: a quoted libpq value runs to its
// closing quote; a plain one to the next ";" or line end, or to a blank that
// another key=value pair follows (the next pair of a libpq connection string).
// A PropsString value may hold blanks, so a blank alone does not end it.
std::size_t ValueEnd(std::string_view s, std::size_t pos) {
    if (pos < s.size() && s[pos] == '\'') {
        for (std::size_t i = pos + 1; i < s.size(); ++i) {
            if (s[i] == '\\') {
                ++i;
            } else if (s[i] == '\'') {
                return i + 1;
            }
        }
        return s.size();
    }
    std::size_t end = pos;
    while (end < s.size() && s[end] != ';' && s[end] != '\n' && s[end] != '\r' &&
           !(IsBlank(s[end]) && StartsPair(s, end)))
        ++end;
    return end;
}

bool IsSecretKey(std::string_view key) {
    for (std::string_view secret : kSecretKeys)
        if (text::EqualsNoCase(key, secret)) return true;
    return false;
}

// Masks the values of password-like key=value pairs.
std::string MaskPairs(std::string_view s) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (IsKeyChar(s[i]) && (i == 0 || !IsKeyChar(s[i - 1]))) {
            std::size_t key_end = i;
            while (key_end < s.size() && IsKeyChar(s[key_end])) ++key_end;
            std::size_t eq = key_end;
            while (eq < s.size() && s[eq] == ' ') ++eq;
            if (eq < s.size() && s[eq] == '=' && IsSecretKey(s.substr(i, key_end - i))) {
                std::size_t value = eq + 1;
                while (value < s.size() && s[value] == ' ') ++value;
                out.append(s.substr(i, value - i)).append(kMask);
                i = ValueEnd(s, value);
                continue;
            }
            out.append(s.substr(i, key_end - i));
            i = key_end;
            continue;
        }
        out.push_back(s[i++]);
    }
    return out;
}

// Masks the password of scheme://user:password@host.
std::string MaskUriPasswords(std::string s) {
    std::size_t from = 0;
    while ((from = s.find("://", from)) != std::string::npos) {
        std::size_t start = from + 3;
        std::size_t at = s.find('@', start);
        std::size_t stop = s.find_first_of("/; \t", start);
        if (at != std::string::npos && (stop == std::string::npos || at < stop)) {
            std::size_t colon = s.find(':', start);
            if (colon != std::string::npos && colon < at)
                s.replace(colon + 1, at - colon - 1, kMask);
        }
        from = start;
    }
    return s;
}

// Masks what libpq quotes after a failed percent-decoding of a URI part: up
// to the last double quote of the line.
std::string MaskUriDecodeErrors(std::string s) {
    for (std::string_view marker : kUriDecodeErrors) {
        std::size_t from = 0;
        while ((from = s.find(marker, from)) != std::string::npos) {
            std::size_t start = from + marker.size();
            std::size_t line_end = s.find_first_of("\r\n", start);
            std::size_t quote = s.rfind('"', line_end == std::string::npos ? s.size() : line_end);
            std::size_t end = quote != std::string::npos && quote >= start
                                  ? quote
                                  : (line_end == std::string::npos ? s.size() : line_end);
            s.replace(start, end - start, kMask);
            from = start + kMask.size();
        }
    }
    return s;
}

}  // namespace

std::string RedactCredentials(std::string_view text) {
    return MaskUriDecodeErrors(MaskUriPasswords(MaskPairs(text)));
}

}  // namespace qrv::suite
