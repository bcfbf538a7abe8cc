# qrv_embed_catalogs(target dir): compiles the message catalogs dir/*.po into
# `target`, so the library finds its translations from any working directory.
# The generated source defines qrv::suite::EmbeddedCatalogs()
# (src/suite/embedded_catalogs.h); it is rebuilt when a catalog changes.
function(qrv_embed_catalogs target dir)
  file(GLOB catalogs CONFIGURE_DEPENDS ${dir}/*.po)
  set(output ${PROJECT_BINARY_DIR}/generated/embedded_catalogs.cpp)
  set(script ${PROJECT_SOURCE_DIR}/cmake/embed_catalogs.cmake)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} "-DINPUTS=${catalogs}" -P ${script}
    DEPENDS ${catalogs} ${script}
    COMMENT "Embedding the message catalogs"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
