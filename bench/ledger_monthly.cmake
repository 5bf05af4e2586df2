# The monthly wage ledger of 12,000 statements printed to PDF against replaying the same drawing
# straight on QPainter, and the display's all-periods view for the same statements.
add_executable(bench_ledger_monthly ${CMAKE_CURRENT_LIST_DIR}/LedgerMonthlyBench.cpp)
target_link_libraries(bench_ledger_monthly PRIVATE ledger_monthly)
