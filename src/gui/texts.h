// The workbench's texts: written in Simplified Chinese like every text of
// the component and shown in the login's language through the catalogs.
#pragma once

#include <QString>

namespace qrv::gui {

// TransText of `source` as a QString.
QString Tr(const char* source);

}  // namespace qrv::gui
