# The year-end totals and tax per employee against one grouped SQL sum.
add_executable(bench_year_end ${CMAKE_CURRENT_LIST_DIR}/YearEndBench.cpp)
target_link_libraries(bench_year_end PRIVATE year_end_storage)
