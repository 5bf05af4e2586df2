# The program ArdoKyuyo: the shell and every subsystem library that exists so far; each one's
# windows are registered by main() when its library is linked.
add_executable(ArdoKyuyo main.cpp)
target_link_libraries(ArdoKyuyo PRIVATE shell)
foreach(lib masters common_print salary bonus ledger_monthly ledger_individual withholding_slip year_end)
    if(TARGET ${lib})
        target_link_libraries(ArdoKyuyo PRIVATE ${lib})
        string(TOUPPER ${lib} upper)
        target_compile_definitions(ArdoKyuyo PRIVATE ARDO_HAVE_${upper})
    endif()
endforeach()
add_dependencies(ArdoKyuyo template_database)
install(TARGETS ArdoKyuyo RUNTIME DESTINATION bin)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/Kyuyo.mdb DESTINATION share/ardokyuyo)
