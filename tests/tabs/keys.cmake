vomel_test(tabs_completion_test ${CMAKE_CURRENT_SOURCE_DIR}/CompletionTest.cpp
           ${CMAKE_SOURCE_DIR}/src/tabs/Completion.cpp LIBS PkgConfig::FOX)

if(TARGET vomel_tabtest)
  vomel_test(tabs_keys_test ${CMAKE_CURRENT_SOURCE_DIR}/KeysTabTest.cpp
             LIBS vomel_tabtest vomel_tabs XVFB TIMEOUT 120)
endif()
