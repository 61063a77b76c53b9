# Wildcard matcher, server times, nick table, numeric replies and CTCP.
vomel_test(irc_wildcard_test wildcard_test.cpp ${CMAKE_SOURCE_DIR}/src/irc/Wildcard.cpp
           LIBS PkgConfig::FOX TIMEOUT 60)
vomel_test(irc_servertime_test servertime_test.cpp ${CMAKE_SOURCE_DIR}/src/irc/ServerTime.cpp
           LIBS PkgConfig::FOX TIMEOUT 60)
vomel_test(irc_users_nicks_test users_nicks_test.cpp LIBS vomel_irc TIMEOUT 60)
if(TARGET vomel_testnet)
  vomel_test(irc_users_numeric_test users_numeric_test.cpp LIBS vomel_irc vomel_testnet TIMEOUT 60)
  vomel_test(irc_users_ctcp_test users_ctcp_test.cpp LIBS vomel_irc vomel_testnet TIMEOUT 60)
  vomel_test(irc_users_ngircd_test users_ngircd_test.cpp LIBS vomel_irc vomel_testnet TIMEOUT 120)
endif()
