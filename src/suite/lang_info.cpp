/*
 * Keeps one process-wide language code behind a mutex: SetSuiteLanguage writes it and
 * LangInfo::CurrentLanguage reads it.
 */
#include "suite/lang_info.h"

#include <mutex>

namespace qrv::suite {
namespace {

struct Setting {
    std::mutex lock;
    std::string code = "chs";
};

Setting& SuiteLanguage() {
    // The function-local static is created on first use, which C++ makes thread-safe.
    static Setting setting;
    return setting;
}

}  // namespace

void SetSuiteLanguage(const std::string& code) {
    Setting& setting = SuiteLanguage();
    std::lock_guard<std::mutex> hold(setting.lock);
    setting.code = code;
}

std::string LangInfo::CurrentLanguage() const {
    Setting& setting = SuiteLanguage();
    std::lock_guard<std::mutex> hold(setting.lock);
    return setting.code;
}

}  // namespace qrv::suite
