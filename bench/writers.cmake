# The statement writer against SQLite's own C interface inserting the same values.
find_package(SQLite3 REQUIRED)
add_executable(bench_writers ${CMAKE_CURRENT_LIST_DIR}/WritersBench.cpp)
target_link_libraries(bench_writers PRIVATE common SQLite::SQLite3)
