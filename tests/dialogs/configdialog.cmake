find_package(X11 REQUIRED)
vomel_test(test_configlists
  ${CMAKE_CURRENT_LIST_DIR}/ConfigListsTest.cpp
  LIBS vomel_dialogs
  TIMEOUT 60)
vomel_test(test_configdialog
  ${CMAKE_CURRENT_LIST_DIR}/ConfigDialogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModalDriver.cpp
  LIBS vomel_dialogs X11::X11
  XVFB TIMEOUT 120)
