/*
 * Maps a language code to a form font through a fixed table, compared without regard to case.
 */
#include "suite/form_font.h"

#include "platform/text.h"

namespace qrv::suite {
namespace {

struct LanguageFont {
    const char* language;
    FormFont font;
};

const LanguageFont kLanguageFonts[] = {
    {"chs", {"Noto Sans CJK SC", 9, kGb2312Charset}},
    {"cht", {"Noto Sans CJK TC", 9, kBig5Charset}},
    {"en", {"Noto Sans", 9, kAnsiCharset}},
};

}  // namespace

void FrmResLoader::SetFrmFont(FormWithFont& form, const std::string& language) {
    for (const LanguageFont& entry : kLanguageFonts) {
        // There is no break, but the entries are distinct, so at most one of them applies.
        if (text::EqualsNoCase(language, entry.language)) form.Font() = entry.font;
    }
}

}  // namespace qrv::suite
