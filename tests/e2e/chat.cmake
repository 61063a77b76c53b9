# Tabs on real connections to ngircd: two clients of ours in one channel.
if(TARGET vomel_irc AND TARGET vomel_testnet)
  vomel_test(chat_e2e_test
    ${CMAKE_CURRENT_SOURCE_DIR}/chat/chat_e2e_test.cpp
    LIBS vomel_testnet vomel_tabs vomel_irc
    XVFB TIMEOUT 120)
endif()
