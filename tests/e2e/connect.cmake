# The program itself connecting through its server list, driven by xdotool.
if(TARGET vomel AND TARGET vomel_testnet)
  vomel_test(test_e2e_serverlist ${CMAKE_CURRENT_SOURCE_DIR}/connect/serverlist_e2e_test.cpp
             LIBS vomel_testnet XVFB TIMEOUT 120)
  target_compile_definitions(test_e2e_serverlist PRIVATE VOMEL_PROGRAM="$<TARGET_FILE:vomel>"
                             VOMEL_RUNDIR="${VOMEL_RUNDIR}")
  add_dependencies(test_e2e_serverlist vomel)
endif()
