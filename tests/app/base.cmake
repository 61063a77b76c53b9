# Start-up, main window and settings persistence.
vomel_test(test_app_password ${CMAKE_CURRENT_SOURCE_DIR}/base/password_test.cpp
           ${CMAKE_SOURCE_DIR}/src/app/Password.cpp LIBS PkgConfig::FOX TIMEOUT 60)

if(TARGET vomel)
  vomel_test(test_app_options ${CMAKE_CURRENT_SOURCE_DIR}/base/options_test.cpp TIMEOUT 60)
  target_compile_definitions(test_app_options PRIVATE VOMEL_EXE="$<TARGET_FILE:vomel>"
                             VOMEL_RUNDIR="${VOMEL_RUNDIR}")
  add_dependencies(test_app_options vomel vomel_locale)
endif()

vomel_test(test_app_window ${CMAKE_CURRENT_SOURCE_DIR}/base/window_test.cpp
           LIBS vomel_app XVFB TIMEOUT 120)
