/*
 * Implements the Names collection and single Name handles over Workbook::names for one scope. A
 * handle holds only its scope and name and looks the entry up on every call, so it follows
 * whatever workbook the control holds then. Caller values become formula text through StoredText,
 * are length-checked, and are compiled by Workbook::MakeFormula; hidden names refuse changes
 * unless the DisableNameProtect switch is on.
 */
#include "sheet/xws_names.h"

#include <cctype>

#include "platform/text.h"
#include "qrvvesmar/error.h"
#include "sheet/a1.h"

namespace qrv::sheet {
namespace {

constexpr std::size_t kMaxNameLength = 255;

// Matches the scope exactly and the name case-insensitively, so "Total" and "TOTAL" are one name.
DefinedName* Find(Workbook& book, int scope, const std::string& name) {
    for (DefinedName& n : book.names)
        if (n.local_sheet == scope && text::EqualsNoCase(n.name, name)) return &n;
    return nullptr;
}

// The stored formula for a value: a text beginning with "=" is a formula;
// any other text is stored as a text constant.
std::string StoredText(const std::string& value) {
    // Example: "=A1+1" is stored as "A1+1", while the text a"b is stored as "a""b" in quotes; an
    // empty value becomes an empty text constant.
    if (!value.empty() && value[0] == '=') return value.substr(1);
    return "\"" + text::Replace(value, "\"", "\"\"") + "\"";
}

void CheckWritable(const XwsControl& control, const DefinedName& name) {
    if (name.hidden && !control.Switch("DisableNameProtect"))
        throw Error(errnum::kApplicationDefined, "The defined name " + name.name + " is protected");
}

void CheckLength(const std::string& stored) {
    // Measured in bytes of the stored text, after any quoting.
    if (static_cast<std::int64_t>(stored.size()) > kMaxDefinedNameText)
        throw Error(errnum::kApplicationDefined, "The text of a defined name is too long");
}

class XwsName : public Name {
  public:
    XwsName(XwsControl& control, int scope, std::string name)
        : control_(control), scope_(scope), name_(std::move(name)) {}

    std::string Value() const override { return "=" + control_.book().NameText(Get()); }

    void SetValue(const std::string& value) override {
        DefinedName& name = Get();
        CheckWritable(control_, name);
        std::string stored = StoredText(value);
        CheckLength(stored);
        name.value = control_.book().MakeFormula(std::move(stored), scope_);
    }

  private:
    DefinedName& Get() const {
        DefinedName* name = Find(control_.book(), scope_, name_);
        if (!name)
            throw Error(errnum::kApplicationDefined,
                        "The defined name " + name_ + " no longer exists");
        return *name;
    }

    XwsControl& control_;
    int scope_;
    std::string name_;
};

}  // namespace

bool IsValidDefinedName(const std::string& name) {
    // The length is counted in bytes, and any name that ParseCellName accepts is refused.
    if (name.empty() || name.size() > kMaxNameLength || ParseCellName(name)) return false;
    auto is_start = [](unsigned char c) {
        // Bytes from 0x80 up pass, so UTF-8 letters are accepted without decoding.
        return std::isalpha(c) || c == '_' || c == '\\' || c >= 0x80;
    };
    if (!is_start(static_cast<unsigned char>(name[0]))) return false;
    for (unsigned char c : name)
        if (!(is_start(c) || std::isdigit(c) || c == '.')) return false;
    return true;
}

std::unique_ptr<Name> XwsNames::Item(const std::string& name) {
    if (!Find(control_.book(), scope_, name))
        throw Error(errnum::kApplicationDefined, "There is no defined name " + name);
    return std::make_unique<XwsName>(control_, scope_, name);
}

void XwsNames::Add(const std::string& name, const std::string& value, bool visible) {
    if (!IsValidDefinedName(name))
        throw Error(errnum::kApplicationDefined, "Not a valid name: " + name);
    Workbook& book = control_.book();
    // The value is checked before anything is added, so a too-long value leaves the names
    // unchanged.
    std::string stored = StoredText(value);
    CheckLength(stored);
    DefinedName* existing = Find(book, scope_, name);
    if (existing) {
        CheckWritable(control_, *existing);
    } else {
        book.names.push_back(DefinedName{name, scope_, nullptr, false, {}});
        // The pointer is taken after push_back, which may move the other entries.
        existing = &book.names.back();
    }
    existing->value = book.MakeFormula(std::move(stored), scope_);
    existing->hidden = !visible;
}

}  // namespace qrv::sheet
