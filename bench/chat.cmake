# Joining a large channel: names reply and silent WHO into one channel tab (needs X).
find_package(benchmark QUIET)
if(benchmark_FOUND AND TARGET vomel_irc)
  add_executable(bench_names_gui ${CMAKE_CURRENT_LIST_DIR}/bench_names_gui.cpp)
  target_link_libraries(bench_names_gui PRIVATE vomel_tabs vomel_irc benchmark::benchmark)
  set_target_properties(bench_names_gui PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
