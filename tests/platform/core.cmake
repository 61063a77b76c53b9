# POSIX socket layer.
vomel_test(test_platform_socket ${CMAKE_CURRENT_LIST_DIR}/test_platform_socket.cpp
  LIBS vomel_platform vomel_testnet TIMEOUT 60)
