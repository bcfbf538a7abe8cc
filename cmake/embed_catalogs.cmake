# Script mode: cmake -DOUTPUT=<file.cpp> -DINPUTS=<a.po;b.po> -P embed_catalogs.cmake
# Writes a C++ source holding the bytes of every input file, named by its file
# name, behind qrv::suite::EmbeddedCatalogs().
set(arrays "")
set(entries "")
set(index 0)
foreach(input IN LISTS INPUTS)
  get_filename_component(name ${input} NAME)
  file(READ ${input} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char kCatalog${index}[] = {${bytes}0};\n")
  string(APPEND entries
    "        {\"${name}\", std::string_view(reinterpret_cast<const char*>(kCatalog${index}), ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp
"// Generated from the message catalogs by cmake/embed_catalogs.cmake.
#include \"suite/embedded_catalogs.h\"

namespace qrv::suite {
namespace {
${arrays}}  // namespace

std::span<const EmbeddedFile> EmbeddedCatalogs() {
    static const EmbeddedFile files[] = {
${entries}    };
    return files;
}

}  // namespace qrv::suite
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
