// Design units: the forms place their controls in twips (1/1440 inch); the
// widgets take pixels at the screen's logical DPI.
#pragma once

#include <QRect>

#include "forms/control.h"

namespace qrv::gui {

inline constexpr double kTwipsPerInch = 1440;

// The screen's logical dots per inch (96 on most desktops and under Xvfb).
double ScreenDpi();

// `twips` in pixels at `dpi`, rounded to the nearest pixel.
int TwipsToPixels(int twips, double dpi);
// `pixels` in twips at `dpi`.
int PixelsToTwips(int pixels, double dpi);

// The control's place in its container, in pixels: across at `dpi_x`, down
// at `dpi_y`.
QRect DesignRect(const forms::Control& control, double dpi_x, double dpi_y);

}  // namespace qrv::gui
