# Chat text throughput of a tab (needs a display).
find_package(benchmark QUIET)
if(benchmark_FOUND AND TARGET vomel_tabtest)  # the stand-in connection comes with the tests
  add_executable(bench_tabtext_gui ${CMAKE_CURRENT_LIST_DIR}/bench_tabtext.cpp)
  target_link_libraries(bench_tabtext_gui PRIVATE vomel_tabtest benchmark::benchmark)
  set_target_properties(bench_tabtext_gui PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
