// Form fonts per language: the suite's form resource loader
// (QRVFrmRes.FrmResLoader) and the font a form exposes to it.
#pragma once

#include <string>

#include "platform/object_factory.h"

namespace qrv::suite {

inline constexpr const char* kFrmResLoaderProgId = "QRVFrmRes.FrmResLoader";

// Windows character sets that the forms' fonts carry.
inline constexpr int kAnsiCharset = 0;
inline constexpr int kGb2312Charset = 134;
inline constexpr int kBig5Charset = 136;

struct FormFont {
    std::string family;
    double size_points = 9;
    int charset = kGb2312Charset;

    bool operator==(const FormFont&) const = default;
};

// A form whose controls draw with one font; views read it when they build the
// form's widgets.
class FormWithFont {
  public:
    virtual ~FormWithFont() = default;
    virtual FormFont& Font() = 0;
};

class FrmResLoader : public Server {
  public:
    // Gives `form` the font of `language` (compared without regard to case):
    // "chs" Noto Sans CJK SC, "cht" Noto Sans CJK TC, "en" Noto Sans, all
    // 9 pt. The form keeps its own font for any other language.
    virtual void SetFrmFont(FormWithFont& form, const std::string& language);
};

}  // namespace qrv::suite
