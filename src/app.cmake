# The program ArdoKyuyo: the shell and the library of every subsystem. app_windows registers each
# subsystem's windows; a new subsystem adds its library to this list and its registration call to
# AppWindows.cpp.
add_library(app_windows STATIC AppWindows.cpp AppWindows.h)
target_include_directories(app_windows PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(app_windows PUBLIC
    shell
    common_print
    masters
    salary
    bonus
    ledger_monthly
    ledger_individual
    withholding_slip
    year_end
)
add_executable(ArdoKyuyo main.cpp)
target_link_libraries(ArdoKyuyo PRIVATE app_windows)
add_dependencies(ArdoKyuyo template_database)
install(TARGETS ArdoKyuyo RUNTIME DESTINATION bin)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/Kyuyo.mdb DESTINATION share/ardokyuyo)
