# Connecting from the main window: quick connect, server list, auto-connect.
find_package(X11 REQUIRED)
vomel_test(test_connect
  ${CMAKE_CURRENT_SOURCE_DIR}/connect/connect_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/dialogs/ModalDriver.cpp
  LIBS vomel_app vomel_testnet X11::X11
  XVFB TIMEOUT 120)
