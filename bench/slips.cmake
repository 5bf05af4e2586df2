add_executable(bench_slips ${CMAKE_CURRENT_LIST_DIR}/SlipsBench.cpp)
target_link_libraries(bench_slips PRIVATE bonus)
