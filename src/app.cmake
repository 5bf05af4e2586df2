# The program ArdoKyuyo: the shell and the library of every subsystem; main() registers each
# subsystem's windows. A new subsystem adds its library to this list and its registration call
# to main.cpp.
add_executable(ArdoKyuyo main.cpp)
target_link_libraries(ArdoKyuyo PRIVATE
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
add_dependencies(ArdoKyuyo template_database)
install(TARGETS ArdoKyuyo RUNTIME DESTINATION bin)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/Kyuyo.mdb DESTINATION share/ardokyuyo)
