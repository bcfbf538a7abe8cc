// The language information object of the suite (QRVLangInfo.LangInfo): the
// language the suite runs in when the login context names none.
#pragma once

#include <string>

#include "platform/object_factory.h"

namespace qrv::suite {

inline constexpr const char* kLangInfoProgId = "QRVLangInfo.LangInfo";

// Sets the suite's current language for the whole process ("chs" until set).
void SetSuiteLanguage(const std::string& code);

class LangInfo : public Server {
  public:
    // The suite's current language code as last set, read at each call.
    virtual std::string CurrentLanguage() const;
};

}  // namespace qrv::suite
