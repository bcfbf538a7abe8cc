#include "services/report_props.h"

#include <memory>

#include "platform/object_factory.h"
#include "platform/text.h"
#include "qrvvesmar/error.h"
#include "services/err_object.h"
#include "suite/blob_kit.h"

namespace qrv {
namespace {

constexpr const char* kEncodedPrefix = "ENCODE_";
constexpr long kEncodedPrefixLength = 7;
constexpr const char* kNameProtectSwitch = "DisableNameProtect";

// Runs `use` on the defined names of the workbook or of sheet `sheet`,
// keeping the sheet's handle alive meanwhile.
template <class Use>
auto WithNames(Spreadsheet& control, std::optional<long> sheet, Use use) {
    if (!sheet) return use(control.BookNames());
    std::unique_ptr<Sheet> handle = control.SheetList().Item(*sheet);
    return use(handle->SheetNames());
}

std::string ReadName(Spreadsheet& control, std::optional<long> sheet, const std::string& name) {
    return WithNames(control, sheet, [&](Names& names) { return names.Item(name)->Value(); });
}

void AddHiddenName(Spreadsheet& control, std::optional<long> sheet, const std::string& name,
                   const std::string& stored) {
    WithNames(control, sheet, [&](Names& names) { names.Add(name, stored, false); });
}

// The stored text without its formula wrapping: after "=", what lies between
// the first double quote and the text's last character, or the rest when
// there is no double quote.
std::string Unwrap(const std::string& stored) {
    if (text::Left(stored, 1) != "=") return stored;
    long quote = text::InStr(stored, "\"");
    if (quote == 0) return text::Mid(stored, 2);
    long length = text::Len(stored) - quote - 1;
    if (length < 0)
        throw Error(errnum::kInvalidProcedureCall, "Invalid procedure call or argument");
    return text::Mid(stored, quote + 1, length);
}

std::unique_ptr<suite::BlobKitCtrl> NewEncoder() {
    return GlobalObjectFactory().Create<suite::BlobKitCtrl>(suite::kBlobKitProgId);
}

}  // namespace

std::string EncodeValue(const Variant& value) {
    Variant encoded = value;
    NewEncoder()->Encode(encoded);
    return kEncodedPrefix + encoded.ToText();
}

Variant DecodeValue(const Variant& value) {
    Variant result = value;
    std::string s = value.ToText();
    if (text::Left(s, 1) == "=") {
        s = text::Trim(text::Mid(s, 2));
        if (text::Left(s, 1) == "\"") s = text::Mid(s, 2);
        s = text::Trim(s);
        if (text::Right(s, 1) == "\"") s = text::Left(s, text::Len(s) - 1);
        result = Variant(s);
    }
    if (text::Left(s, kEncodedPrefixLength) == kEncodedPrefix) {
        result = Variant(text::Mid(s, kEncodedPrefixLength + 1));
        NewEncoder()->Decode(result);
    }
    return result;
}

Variant GetRptProp(const std::string& name, Spreadsheet& control, std::optional<long> sheet) {
    HandlerScope handler;
    try {
        return DecodeValue(Unwrap(ReadName(control, sheet, name)));
    } catch (...) {
        return Variant();
    }
}

void SetRptProp(const std::string& name, const Variant& value, Spreadsheet& control,
                std::optional<long> sheet) {
    HandlerScope handler;  // arming the handler clears the error number
    ResumeNext([&] { control.SetSwitch(kNameProtectSwitch, true); });
    std::string stored;
    // A value that cannot be encoded is not written at all, so that the
    // property keeps its value rather than becoming empty.
    bool encoded = ResumeNext([&] { stored = EncodeValue(value); });
    if (encoded) {
        if (text::Left(stored, 1) != "=") stored = "=\"" + stored + "\"";
        bool written = ResumeNext([&] {
            WithNames(control, sheet, [&](Names& names) { names.Item(name)->SetValue(stored); });
        });
        if (!written) ResumeNext([&] { AddHiddenName(control, sheet, name, stored); });
    }
    ResumeNext([&] { control.SetSwitch(kNameProtectSwitch, false); });
}

void EnsureRptProp(const std::string& name, Spreadsheet& control, std::optional<long> sheet) {
    HandlerScope handler;
    if (ResumeNext([&] { ReadName(control, sheet, name); })) return;
    ResumeNext([&] { AddHiddenName(control, sheet, name, EncodeValue(Variant(" "))); });
}

}  // namespace qrv
