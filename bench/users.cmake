# Nick table and ignore test benchmarks.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(bench_users ${CMAKE_CURRENT_LIST_DIR}/bench_users.cpp)
  target_link_libraries(bench_users PRIVATE vomel_irc benchmark::benchmark)
  set_target_properties(bench_users PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
