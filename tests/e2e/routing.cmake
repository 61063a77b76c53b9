# The whole program against ngircd and a scripted server, driven by xdotool.
if(TARGET vomel)
  vomel_test(test_e2e_session ${CMAKE_CURRENT_SOURCE_DIR}/routing/session_test.cpp XVFB TIMEOUT 180)
  target_compile_definitions(test_e2e_session PRIVATE VOMEL_PROGRAM="$<TARGET_FILE:vomel>"
                             VOMEL_RUNDIR="${VOMEL_RUNDIR}")
  add_dependencies(test_e2e_session vomel)
endif()
