# The icon set: built-in nick-status images compiled in, and the icon files
# copied to where the program runs.
find_program(VOMEL_RESWRAP NAMES reswrap-1.6 reswrap)
if(NOT VOMEL_RESWRAP)
  message(FATAL_ERROR "reswrap (libfox-1.6-dev) is needed for the built-in icons")
endif()

set(VOMEL_BUILTIN_IMAGES
  ${CMAKE_CURRENT_SOURCE_DIR}/builtin/irc_owner.png
  ${CMAKE_CURRENT_SOURCE_DIR}/builtin/irc_admin.png
  ${CMAKE_CURRENT_SOURCE_DIR}/builtin/irc_op.png
  ${CMAKE_CURRENT_SOURCE_DIR}/builtin/irc_voice.png
  ${CMAKE_CURRENT_SOURCE_DIR}/builtin/irc_halfop.png)
string(REPLACE ";" "," vomel_builtin_list "${VOMEL_BUILTIN_IMAGES}")
set(vomel_icondir ${CMAKE_CURRENT_BINARY_DIR}/generated)
add_custom_command(
  OUTPUT ${vomel_icondir}/BuiltinIcons.h ${vomel_icondir}/BuiltinIcons.cpp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${vomel_icondir}
  COMMAND ${CMAKE_COMMAND} -DRESWRAP=${VOMEL_RESWRAP} -DOUT_H=${vomel_icondir}/BuiltinIcons.h
          -DOUT_CPP=${vomel_icondir}/BuiltinIcons.cpp -DIMAGES=${vomel_builtin_list}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/reswrap.cmake
  DEPENDS ${VOMEL_BUILTIN_IMAGES} ${CMAKE_CURRENT_SOURCE_DIR}/reswrap.cmake
  COMMENT "Compiling the built-in nick-status images")
add_library(vomel_icondata STATIC ${vomel_icondir}/BuiltinIcons.cpp)
target_include_directories(vomel_icondata PUBLIC ${vomel_icondir})

# The drawing program that made the PNG files under icons/ (not run by the build).
add_executable(vomel_drawicons EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/generator/drawicons.cpp)
target_link_libraries(vomel_drawicons PRIVATE PkgConfig::FOX)

# Icon files under ./icons of the running program.
file(GLOB vomel_icon_files CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/*.png
  ${CMAKE_CURRENT_SOURCE_DIR}/default/*.png
  ${CMAKE_CURRENT_SOURCE_DIR}/flags/*.png)
set(vomel_icon_copies)
foreach(f ${vomel_icon_files})
  file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${f})
  set(dst ${VOMEL_RUNDIR}/icons/${rel})
  add_custom_command(OUTPUT ${dst}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${dst}
    DEPENDS ${f})
  list(APPEND vomel_icon_copies ${dst})
endforeach()
add_custom_target(vomel_icons ALL DEPENDS ${vomel_icon_copies})
add_dependencies(vomel_icondata vomel_icons)
