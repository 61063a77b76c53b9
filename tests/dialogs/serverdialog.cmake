find_package(X11 REQUIRED)
vomel_test(test_serverdialog
  ${CMAKE_CURRENT_LIST_DIR}/ServerDialogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModalDriver.cpp
  LIBS vomel_dialogs X11::X11
  XVFB TIMEOUT 120)
