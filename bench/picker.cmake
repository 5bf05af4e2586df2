# The employee picker with thousands of employees against SQLite's C interface and a QTableWidget.
add_executable(bench_picker ${CMAKE_CURRENT_LIST_DIR}/PickerBench.cpp)
target_link_libraries(bench_picker PRIVATE masters SQLite::SQLite3)
