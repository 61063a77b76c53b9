# Colour-code stripper and name encoders of the tabs.
vomel_fuzzer(fuzz_tab_strip ${CMAKE_CURRENT_LIST_DIR}/fuzz_tab_strip.cpp
  ${CMAKE_SOURCE_DIR}/src/tabs/StripColors.cpp
  ${CMAKE_SOURCE_DIR}/src/tabs/TabNames.cpp)
target_include_directories(fuzz_tab_strip PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(fuzz_tab_strip PRIVATE PkgConfig::FOX)
