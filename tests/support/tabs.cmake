# Support for tab tests: a recording stand-in of the connection (linked
# instead of vomel_irc) and a recorder main window. An object library, so
# that its objects go straight into each test program.
add_library(vomel_tabtest OBJECT
  ${CMAKE_CURRENT_SOURCE_DIR}/tabs/FakeIrcSocket.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tabs/RecorderWindow.cpp)
target_include_directories(vomel_tabtest PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(vomel_tabtest PUBLIC vomel_tabs vomel_testnet PkgConfig::FOX)
