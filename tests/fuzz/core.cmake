# libFuzzer targets of the connection core (clang, ASan + UBSan).
# fuzz_all builds every fuzz_<name> target of all fragments.
if(NOT TARGET fuzz_all)
  add_custom_target(fuzz_all)
endif()

function(vomel_fuzzer name)
  add_executable(${name} ${ARGN})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/fuzz)
  add_dependencies(fuzz_all ${name})
endfunction()

# The connection library built with the sanitizers and fuzzer coverage.
file(GLOB VOMEL_FUZZ_IRC_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/irc/*.cpp)
file(GLOB VOMEL_FUZZ_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
add_library(vomel_irc_fuzz STATIC ${VOMEL_FUZZ_IRC_SOURCES} ${VOMEL_FUZZ_PLATFORM_SOURCES})
target_include_directories(vomel_irc_fuzz PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(vomel_irc_fuzz PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
target_link_libraries(vomel_irc_fuzz PUBLIC PkgConfig::FOX)

vomel_fuzzer(fuzz_irc_lines ${CMAKE_CURRENT_LIST_DIR}/fuzz_irc_lines.cpp)
target_link_libraries(fuzz_irc_lines PRIVATE vomel_irc_fuzz)
