# The individual wage ledgers of 1,000 employees for a year printed to PDF against replaying the
# same drawing straight on QPainter.
add_executable(bench_ledger_individual ${CMAKE_CURRENT_LIST_DIR}/LedgerIndividualBench.cpp)
target_link_libraries(bench_ledger_individual PRIVATE ledger_individual)
