/*
 * Turns the translated text of a source string into a QString.
 */
#include "gui/texts.h"

#include "services/translate.h"

namespace qrv::gui {

QString Tr(const char* source) { return QString::fromStdString(TransText(source)); }

}  // namespace qrv::gui
