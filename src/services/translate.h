// Translation of the component's texts into the login's language, the
// language-specific database field names, and the fonts of the forms.
//
// Every text the component shows is written in Simplified Chinese and passes
// through TransText. When the login's "Language" (GetPropsValue) is not "CHS"
// (in any case), the text is looked up in the resource files of base name
// "voz" through the suite's resource loader. One loader serves the thread for
// the life of the component; its language is the login's language at the
// time it was created.
#pragma once

#include <string>

#include "suite/form_font.h"

namespace qrv {

// The text in the login's language. Blanks around the text and apostrophes at
// its ends survive: the loader is asked for the text without them (and with
// any inner apostrophe turned into a blank), and the result is the leading
// blanks, an opening apostrophe if there was one, the translation, a closing
// apostrophe if there was one, the trailing blanks. A text of blanks only
// comes back unchanged, and so does every text for the language "CHS".
// Never raises: any failure gives the unchanged text. The caller's pending
// error (Err()) is the same after the call as before it.
std::string TransText(const std::string& text);

// The same through the loader's LoadString2: for the column headers of lists.
std::string TransText2(const std::string& text);

// Removes the blanks (" " only) at the start (`leading` true) or at the end
// (false) of `text` and returns how many there were.
long CountBlanks(std::string& text, bool leading);

// The database field for `name` in the login's language: `name` unchanged for
// exactly "chs" (lower case); otherwise the trimmed name, "_" and the language
// code ("FName" gives "FName_cht", "FName_CHS", or "FName_" for no language).
std::string LangFieldName(const std::string& name);

// Gives `form` the font of the login's language through the suite's form
// resource loader. The language is taken at the first call and kept for the
// thread. Raises qrv::Error when the loader cannot be created.
void SetFormFont(suite::FormWithFont& form);

}  // namespace qrv
