# Code page of the locale and the codec name chosen from it.
vomel_test(test_codepage ${CMAKE_CURRENT_SOURCE_DIR}/codepage/codepage_test.cpp
           LIBS vomel_platform TIMEOUT 60)
