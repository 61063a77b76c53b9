# Tab object, text output, chat logs and the icon set.
vomel_test(tab_names_test
  ${CMAKE_CURRENT_SOURCE_DIR}/tab_names_test.cpp
  ${CMAKE_SOURCE_DIR}/src/tabs/StripColors.cpp
  ${CMAKE_SOURCE_DIR}/src/tabs/TabNames.cpp
  ${CMAKE_SOURCE_DIR}/src/tabs/Paths.cpp
  LIBS PkgConfig::FOX TIMEOUT 60)

vomel_test(tab_base_test
  ${CMAKE_CURRENT_SOURCE_DIR}/tab_base_test.cpp
  LIBS vomel_tabtest XVFB TIMEOUT 120)

vomel_test(tab_log_test
  ${CMAKE_CURRENT_SOURCE_DIR}/tab_log_test.cpp
  LIBS vomel_tabtest XVFB TIMEOUT 120)

vomel_test(icons_test
  ${CMAKE_CURRENT_SOURCE_DIR}/icons_test.cpp
  LIBS vomel_tabtest XVFB TIMEOUT 120)
