# Backup and restore against the sqlite3 tool, and the start-up to the main menu.
add_executable(bench_shell_backup shell/BackupBench.cpp)
target_link_libraries(bench_shell_backup PRIVATE shell)
add_executable(bench_shell_startup shell/StartupBench.cpp)
target_link_libraries(bench_shell_startup PRIVATE shell)
add_dependencies(bench_shell_startup template_database)
add_custom_command(TARGET bench_shell_startup POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_BINARY_DIR}/src/Kyuyo.mdb $<TARGET_FILE_DIR:bench_shell_startup>/Kyuyo.mdb)
add_executable(bench_shell_restore_memory shell/RestoreMemoryBench.cpp)
target_link_libraries(bench_shell_restore_memory PRIVATE shell)
