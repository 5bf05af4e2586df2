# The print layer against QPainter drawing the same pages directly.
add_executable(bench_print ${CMAKE_CURRENT_LIST_DIR}/PrintBench.cpp)
target_link_libraries(bench_print PRIVATE platform_print)
