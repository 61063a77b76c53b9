# Reader + parser + dispatch throughput of the connection core.
find_package(benchmark REQUIRED)
add_executable(bench_irc_reader ${CMAKE_CURRENT_LIST_DIR}/bench_irc_reader.cpp)
target_link_libraries(bench_irc_reader PRIVATE vomel_irc benchmark::benchmark)
set_target_properties(bench_irc_reader PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
