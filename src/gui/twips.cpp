/*
 * Converts with pixels = twips × dpi / 1440, rounded to the nearest whole pixel, and places a
 * control's design box in pixels.
 */
#include "gui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace qrv::gui {

double ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the conversions fall back to 96 dpi.
    return screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
}

int TwipsToPixels(int twips, double dpi) {
    // At 96 dpi, 100 twips is 6.67 pixels, which rounds to 7.
    return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

int PixelsToTwips(int pixels, double dpi) {
    return static_cast<int>(std::lround(pixels * kTwipsPerInch / dpi));
}

QRect DesignRect(const forms::Control& control, double dpi_x, double dpi_y) {
    return {TwipsToPixels(control.left, dpi_x), TwipsToPixels(control.top, dpi_y),
            TwipsToPixels(control.width, dpi_x), TwipsToPixels(control.height, dpi_y)};
}

}  // namespace qrv::gui
