# ERFA for the web edition: the C sources of Debian's `erfa` source package
# (the same release as the desktop's liberfa-dev; scripts/web.sh fetches it
# with apt-get source) compiled to WebAssembly as `trident_erfa`, which the
# sky library links in place of the desktop's.
set(TRIDENT_ERFA_SOURCE_DIR "" CACHE PATH "ERFA's unpacked source (its src/ holds erfa.h)")
if(NOT EXISTS "${TRIDENT_ERFA_SOURCE_DIR}/src/erfa.h")
  message(FATAL_ERROR "The web edition needs ERFA's source: set TRIDENT_ERFA_SOURCE_DIR "
                      "(scripts/web.sh --build fetches it)")
endif()
enable_language(C)
file(GLOB erfa_sources ${TRIDENT_ERFA_SOURCE_DIR}/src/*.c)
list(FILTER erfa_sources EXCLUDE REGEX "/t_[^/]*\\.c$")  # its own test program
# Its version functions read the numbers that its configure script writes.
list(FILTER erfa_sources EXCLUDE REGEX "/erfaversion\\.c$")
add_library(trident_erfa STATIC ${erfa_sources})
target_include_directories(trident_erfa PUBLIC ${TRIDENT_ERFA_SOURCE_DIR}/src)
target_compile_options(trident_erfa PRIVATE -w)  # foreign code, built as it is shipped
