// The suite's resource loader (M7RESLOADER.Loader): translations of the
// component's Simplified Chinese source texts, from the message catalogs
// "<base>.<language>.po" compiled into the library (data/locale).
#pragma once

#include <string>

#include "platform/object_factory.h"

namespace qrv::suite {

inline constexpr const char* kResLoaderProgId = "M7RESLOADER.Loader";

class ResLoader : public Server {
  public:
    const std::string& ResFileBaseName() const { return base_name_; }
    void SetResFileBaseName(const std::string& base_name) { base_name_ = base_name; }
    const std::string& LanguageID() const { return language_; }
    void SetLanguageID(const std::string& language) { language_ = language; }

    // The translation of `text` (a lookup key: blanks trimmed, apostrophes
    // turned into blanks) in the catalog of ResFileBaseName and LanguageID,
    // the language compared without regard to case. A text the catalog has no
    // translation for comes back unchanged. Raises qrv::Error 53 when there is
    // no such catalog (an unknown or empty language code).
    virtual std::string LoadString(const std::string& text);

    // The same lookup, for the column headers of lists: the catalogs hold the
    // headers beside the other texts.
    virtual std::string LoadString2(const std::string& text);

  private:
    std::string base_name_;
    std::string language_;
};

}  // namespace qrv::suite
