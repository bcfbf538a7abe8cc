/*
 * Reads the login PropsString from the process's shared property store and finds one key's value
 * in it by substring search. When there is no PropsString, it falls back to the suite's language
 * object. The helpers swallow their own failures, so GetPropsValue never raises.
 */
#include "services/login_context.h"

#include <memory>

#include "platform/object_factory.h"
#include "platform/text.h"
#include "services/err_object.h"
#include "suite/lang_info.h"
#include "suite/shared_props.h"

namespace qrv {
namespace {

// The language object is created on first use and kept; module-level state
// has one copy per host thread.
thread_local std::unique_ptr<suite::LangInfo> tl_lang_info;

std::string CurrentLanguageOrEmpty() {
    try {
        // Created once per thread; a Create that throws leaves the pointer null, so the next call
        // tries again.
        if (!tl_lang_info)
            tl_lang_info = GlobalObjectFactory().Create<suite::LangInfo>(suite::kLangInfoProgId);
        return tl_lang_info->CurrentLanguage();
    } catch (const std::exception&) {
        return "";
    }
}

std::string PropsStringOrEmpty() {
    try {
        return GetPropsString();
    } catch (const std::exception&) {
        return "";
    }
}

}  // namespace

Variant GetSharedProp(const std::string& name) {
    auto store = GlobalObjectFactory().Create<suite::ShareProps>(suite::kSharePropsProgId);
    return store->getproperty(suite::CurrentProcessId(), name);
}

std::string GetPropsString() { return GetSharedProp("PropsString").ToText(); }

std::string GetPropsValue(const std::string& key) {
    HandlerScope handler;
    std::string props = PropsStringOrEmpty();
    if (props.empty()) return CurrentLanguageOrEmpty();
    // The added ';' lets the last pair's value end at a found ';' like every other pair.
    if (text::Right(props, 1) != ";") props += ";";

    long at = text::InStrNoCase(props, key + "=");
    if (at == 0) return "";
    // For key "Language" in "Language=en;", at is 1 and pair becomes "Language=en"; Mid from
    // Len(key)+2 = 10 then gives "en".
    std::string pair = text::Mid(props, at);
    pair = text::Left(pair, text::InStr(pair, ";") - 1);
    return text::Mid(pair, text::Len(key) + 2);
}

}  // namespace qrv
