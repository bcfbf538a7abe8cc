/*
 * Maps the designs' font families onto the CJK family and turns form fonts into Qt fonts.
 */
#include "gui/form_fonts.h"

namespace qrv::gui {
namespace {

constexpr const char* kCjkFamily = "Noto Sans CJK SC";

}  // namespace

void InstallFontSubstitutions() {
    // Each listed design family, Chinese or Windows, is drawn with the CJK family's glyphs.
    for (const char* design : {"宋体", "SimSun", "MS Sans Serif"})
        QFont::insertSubstitution(QString::fromUtf8(design), kCjkFamily);
}

QFont ToQFont(const suite::FormFont& font) {
    QFont q(QString::fromStdString(font.family));
    q.setPointSizeF(font.size_points);
    return q;
}

}  // namespace qrv::gui
