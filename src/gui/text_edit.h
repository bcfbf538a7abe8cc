// What a person changed in a text field, as one edit: the characters from
// `start` that gave way (`length`) and the text put there. The desktop's
// text fields report their new text; forms::EditText takes the edit.
#pragma once

#include <QString>

namespace qrv::gui {

struct TextEdit {
    long start = 0;   // characters (code points) from 0
    long length = 0;  // characters removed
    QString typed;    // the text put in their place
};

// The smallest edit that turns `before` into `after`: their common start
// and end stay, the middle is replaced.
TextEdit DiffTexts(const QString& before, const QString& after);

}  // namespace qrv::gui
