# The employee register print against replaying its drawing straight on QPainter.
if(TARGET masters)
    add_executable(bench_register ${CMAKE_CURRENT_LIST_DIR}/RegisterBench.cpp)
    target_link_libraries(bench_register PRIVATE masters)
endif()
