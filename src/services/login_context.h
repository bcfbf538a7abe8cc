// The login context: the PropsString that the suite's login left in the
// process's shared property store, and the lookup of one value in it.
//
// A PropsString is a text of key=value pairs separated by ";" (the last pair
// may or may not end with ";"). It is handed unchanged to every server call
// that needs the login; the component itself reads only its "Language".
#pragma once

#include <string>

#include "qrvvesmar/variant.h"

namespace qrv {

// The shared property `name` of this process, as the store holds it (Empty
// when the host put none). The store holds values only: the PropsString, the
// one property the component reads, is a text. Raises qrv::Error when the
// store cannot be created or read.
Variant GetSharedProp(const std::string& name);

// The login PropsString: the shared property "PropsString" as a text ("" when
// it is not set). Asked afresh at every call. Raises qrv::Error when the store
// fails or the value has no text form (Null).
std::string GetPropsString();

// The value of `key` in the login PropsString. The key is found as a plain
// substring followed by "=", without regard to case and not tied to the start
// of a pair, and the first occurrence wins: for "SubLanguage=x;Language=y" the
// value of "Language" is "x". The value keeps its own case and runs to the
// next ";". Returns "" when the key is absent.
// When the PropsString is empty (or cannot be read) the result is the current
// language of the suite's language object, whatever the key.
// Never raises; a language object that fails gives "". Runs under a handler
// of its own, so it clears the thread's pending error (Err()).
std::string GetPropsValue(const std::string& key);

}  // namespace qrv
