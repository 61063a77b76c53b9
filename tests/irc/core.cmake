# Connection core: parser and reader, scripted-peer and ngircd protocol tests.
vomel_test(test_irc_parse ${CMAKE_CURRENT_LIST_DIR}/test_irc_parse.cpp
  LIBS vomel_irc vomel_testnet TIMEOUT 60)
vomel_test(test_irc_peer ${CMAKE_CURRENT_LIST_DIR}/test_irc_peer.cpp
  LIBS vomel_irc vomel_testnet TIMEOUT 120)
vomel_test(test_irc_ngircd ${CMAKE_CURRENT_LIST_DIR}/test_irc_ngircd.cpp
  LIBS vomel_irc vomel_testnet TIMEOUT 120)
