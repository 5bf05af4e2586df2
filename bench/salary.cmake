if(TARGET salary)
    add_executable(bench_salary ${CMAKE_CURRENT_LIST_DIR}/SalaryBench.cpp)
    target_link_libraries(bench_salary PRIVATE salary)
endif()
