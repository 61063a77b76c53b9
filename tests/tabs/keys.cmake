vomel_test(tabs_completion_test ${CMAKE_CURRENT_SOURCE_DIR}/CompletionTest.cpp
           ${CMAKE_SOURCE_DIR}/src/tabs/Completion.cpp LIBS PkgConfig::FOX)
