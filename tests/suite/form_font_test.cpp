#include "suite/form_font.h"

#include <gtest/gtest.h>

namespace qrv::suite {
namespace {

class Form : public FormWithFont {
  public:
    FormFont& Font() override { return font; }
    FormFont font{"宋体", 9, kGb2312Charset};
};

TEST(FormFont, ChoosesTheFontOfTheLanguage) {
    struct Case {
        const char* language;
        FormFont font;
    } cases[] = {
        {"chs", {"Noto Sans CJK SC", 9, kGb2312Charset}},
        {"CHT", {"Noto Sans CJK TC", 9, kBig5Charset}},
        {"en", {"Noto Sans", 9, kAnsiCharset}},
        // any other language keeps the form's design font
        {"fr", {"宋体", 9, kGb2312Charset}},
        {"", {"宋体", 9, kGb2312Charset}},
    };
    for (const Case& c : cases) {
        Form form;
        FrmResLoader().SetFrmFont(form, c.language);
        EXPECT_EQ(form.font, c.font) << c.language;
    }
}

}  // namespace
}  // namespace qrv::suite
