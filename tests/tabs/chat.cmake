# Tab chat: user list, command line and event display.
vomel_test(chat_words_test
  ${CMAKE_CURRENT_SOURCE_DIR}/chat_words_test.cpp
  ${CMAKE_SOURCE_DIR}/src/tabs/ChatWords.cpp
  LIBS PkgConfig::FOX)

if(TARGET vomel_tabtest)
  vomel_test(chat_tab_test
    ${CMAKE_CURRENT_SOURCE_DIR}/chat_tab_test.cpp
    LIBS vomel_tabtest vomel_tabs
    XVFB TIMEOUT 120)
endif()
