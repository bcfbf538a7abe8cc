// The fonts of the forms on the desktop. A form carries a font by family and
// size (its design font, replaced at load by the language's font); the
// Windows families of the designs are drawn with the Noto fonts.
#pragma once

#include <QFont>

#include "suite/form_font.h"

namespace qrv::gui {

// Tells Qt to draw the design families ("宋体", "MS Sans Serif") with Noto
// Sans CJK SC, which carries the CJK glyphs. Call once after the
// application is created.
void InstallFontSubstitutions();

// The font of `font`'s family at its point size.
QFont ToQFont(const suite::FormFont& font);

}  // namespace qrv::gui
