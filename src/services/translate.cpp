#include "services/translate.h"

#include <algorithm>
#include <memory>

#include "platform/object_factory.h"
#include "platform/text.h"
#include "services/err_object.h"
#include "services/login_context.h"
#include "suite/resource_loader.h"

namespace qrv {
namespace {

// Module-level state, one copy per host thread: the resource loader and the
// form resource loader are created on first use and kept; the language of the
// form fonts is taken once.
thread_local std::unique_ptr<suite::ResLoader> tl_loader;
thread_local std::unique_ptr<suite::FrmResLoader> tl_form_loader;
thread_local std::string tl_form_language;

using LoadMethod = std::string (suite::ResLoader::*)(const std::string&);

suite::ResLoader& Loader(const std::string& language) {
    if (!tl_loader) {
        auto loader = GlobalObjectFactory().Create<suite::ResLoader>(suite::kResLoaderProgId);
        loader->SetResFileBaseName("voz");
        loader->SetLanguageID(language);
        tl_loader = std::move(loader);
    }
    return *tl_loader;
}

std::string Translate(const std::string& source, LoadMethod load) {
    std::string trimmed = text::Trim(source);
    if (trimmed.empty()) return source;
    std::string language = GetPropsValue("Language");
    if (text::EqualsNoCase(language, "CHS")) return source;

    bool opens = text::Left(trimmed, 1) == "'";
    bool closes = text::Right(trimmed, 1) == "'";
    std::string inner = source;
    long lead = CountBlanks(inner, true);
    long trail = CountBlanks(inner, false);
    std::string key = text::Trim(text::Replace(inner, "'", " "));
    std::string translation = (Loader(language).*load)(key);
    return text::Repeat(" ", lead) + (opens ? "'" : "") + translation + (closes ? "'" : "") +
           text::Repeat(" ", trail);
}

// Translate under a handler of its own, which clears the pending error as it
// is armed; the caller's pending error is saved before and put back after.
std::string TranslateKeepingPendingError(const std::string& source, LoadMethod load) {
    const ErrObject saved = Err();
    std::string result = source;
    {
        HandlerScope handler;
        try {
            result = Translate(source, load);
        } catch (...) {
            // any failure leaves the untranslated text
        }
    }
    if (saved.number != 0) Err() = saved;
    return result;
}

}  // namespace

std::string TransText(const std::string& text) {
    return TranslateKeepingPendingError(text, &suite::ResLoader::LoadString);
}

std::string TransText2(const std::string& text) {
    return TranslateKeepingPendingError(text, &suite::ResLoader::LoadString2);
}

long CountBlanks(std::string& text, bool leading) {
    std::size_t keep_from = 0;
    std::size_t keep_to = text.size();
    if (leading) {
        keep_from = std::min(text.find_first_not_of(' '), text.size());
    } else {
        std::size_t last = text.find_last_not_of(' ');
        keep_to = last == std::string::npos ? 0 : last + 1;
    }
    long removed = static_cast<long>(text.size() - (keep_to - keep_from));
    text = text.substr(keep_from, keep_to - keep_from);
    return removed;
}

std::string LangFieldName(const std::string& name) {
    std::string language = GetPropsValue("Language");
    if (language == "chs") return name;
    return text::Trim(name) + "_" + language;
}

void SetFormFont(suite::FormWithFont& form) {
    if (tl_form_language.empty()) tl_form_language = GetPropsValue("Language");
    if (!tl_form_loader) {
        tl_form_loader =
            GlobalObjectFactory().Create<suite::FrmResLoader>(suite::kFrmResLoaderProgId);
    }
    tl_form_loader->SetFrmFont(form, tl_form_language);
}

}  // namespace qrv
