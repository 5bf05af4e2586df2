add_executable(bench_bonus ${CMAKE_CURRENT_LIST_DIR}/BonusBench.cpp)
target_link_libraries(bench_bonus PRIVATE bonus_storage)
