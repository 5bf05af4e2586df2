add_executable(bench_writers ${CMAKE_CURRENT_LIST_DIR}/WritersBench.cpp)
target_link_libraries(bench_writers PRIVATE common)
