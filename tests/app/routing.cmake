# Tab routing and tab management of the main window.
vomel_test(test_taborder ${CMAKE_CURRENT_SOURCE_DIR}/routing/taborder_test.cpp
           ${CMAKE_SOURCE_DIR}/src/app/TabOrder.cpp LIBS PkgConfig::FOX TIMEOUT 60)
vomel_test(test_routing ${CMAKE_CURRENT_SOURCE_DIR}/routing/routing_test.cpp LIBS vomel_app vomel_testnet XVFB TIMEOUT 120)
