# Pinyin readings of the GBK characters, generated at build time from the
# Unihan database of the unicode-data package.
set(STOREMAN_UNIHAN_READINGS /usr/share/unicode/Unihan_Readings.txt.bz2
    CACHE FILEPATH "Unihan_Readings.txt.bz2 (Debian package unicode-data)")
if(NOT EXISTS ${STOREMAN_UNIHAN_READINGS})
  message(FATAL_ERROR "${STOREMAN_UNIHAN_READINGS} is missing: install the unicode-data package")
endif()
find_program(STOREMAN_BZIP2 bzip2 REQUIRED)

# Host tool; kept out of the glob of this folder so its main() stays out of the library.
add_executable(gen_pinyin ${CMAKE_CURRENT_LIST_DIR}/tools/gen_pinyin.cpp)
set_target_properties(gen_pinyin PROPERTIES
  AUTOMOC OFF
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
if(TARGET Iconv::Iconv)
  target_link_libraries(gen_pinyin PRIVATE Iconv::Iconv)
endif()

set(storeman_pinyin_table ${CMAKE_CURRENT_BINARY_DIR}/pinyin_table.cpp)
# The generator refuses a short input, so a failing bzip2 in the pipe still fails the build.
add_custom_command(
  OUTPUT ${storeman_pinyin_table}
  COMMAND ${STOREMAN_BZIP2} -dc ${STOREMAN_UNIHAN_READINGS} | $<TARGET_FILE:gen_pinyin> ${storeman_pinyin_table}
  DEPENDS gen_pinyin ${STOREMAN_UNIHAN_READINGS}
  COMMENT "Generating pinyin readings from Unihan"
  VERBATIM)
set_source_files_properties(${storeman_pinyin_table} PROPERTIES
  GENERATED TRUE
  SKIP_AUTOMOC ON
  SKIP_AUTOUIC ON)
target_sources(storeman_shell PRIVATE ${storeman_pinyin_table})
