#include "suite/resource_loader.h"

#include <map>

#include "platform/text.h"
#include "suite/embedded_catalogs.h"
#include "suite/po_catalog.h"

namespace qrv::suite {
namespace {

constexpr long kFileNotFound = 53;

// Every embedded catalog, parsed once for the process and keyed by its file
// name in lower case.
const std::map<std::string, PoCatalog>& Catalogs() {
    static const std::map<std::string, PoCatalog> catalogs = [] {
        std::map<std::string, PoCatalog> parsed;
        for (const EmbeddedFile& file : EmbeddedCatalogs()) {
            std::string name(file.name);
            parsed.emplace(text::LCase(name), ParsePo(file.content, name));
        }
        return parsed;
    }();
    return catalogs;
}

}  // namespace

std::string ResLoader::LoadString(const std::string& text) {
    std::string file = text::LCase(base_name_ + "." + language_ + ".po");
    auto catalog = Catalogs().find(file);
    if (catalog == Catalogs().end())
        throw Error(kFileNotFound, "File not found: " + file, kResLoaderProgId);
    auto found = catalog->second.find(text);
    return found == catalog->second.end() ? text : found->second;
}

std::string ResLoader::LoadString2(const std::string& text) { return LoadString(text); }

}  // namespace qrv::suite
