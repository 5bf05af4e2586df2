# The withholding-tax slips' print run against replaying its recorded drawing on QPainter.
add_executable(bench_withholding ${CMAKE_CURRENT_LIST_DIR}/WithholdingBench.cpp)
target_link_libraries(bench_withholding PRIVATE withholding_slip_print)
