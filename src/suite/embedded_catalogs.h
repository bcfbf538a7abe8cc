// The message catalogs compiled into the library from data/locale/*.po.
#pragma once

#include <span>
#include <string_view>

namespace qrv::suite {

struct EmbeddedFile {
    std::string_view name;     // the file name, for example "voz.cht.po"
    std::string_view content;  // its bytes
};

// Every embedded catalog, in file-name order. The views live as long as the
// program.
std::span<const EmbeddedFile> EmbeddedCatalogs();

}  // namespace qrv::suite
