# Network test support: scripted peer, ngircd runner, headless event loop, event recorder.
# Links only the toolkit, so tests of the tabs can use it with a stand-in connection.
add_library(vomel_testnet STATIC
  ${CMAKE_CURRENT_LIST_DIR}/net/FoxLoop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/net/ScriptedPeer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/net/NgircdServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/net/EventRecorder.cpp)
target_include_directories(vomel_testnet PUBLIC ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(vomel_testnet PUBLIC PkgConfig::FOX Threads::Threads)
