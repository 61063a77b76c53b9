# User pop-up menu, operator actions, kick and ban dialogs, topic line and
# ban lines of a channel tab.
vomel_test(flag_name_test
  ${CMAKE_CURRENT_SOURCE_DIR}/popup/flag_name_test.cpp
  ${CMAKE_SOURCE_DIR}/src/tabs/FlagName.cpp
  ${CMAKE_SOURCE_DIR}/src/tabs/Paths.cpp
  LIBS PkgConfig::FOX)

if(TARGET vomel_tabtest)
  vomel_test(popup_tab_test
    ${CMAKE_CURRENT_SOURCE_DIR}/popup/popup_tab_test.cpp
    LIBS vomel_tabtest vomel_tabs
    XVFB TIMEOUT 120)
endif()
