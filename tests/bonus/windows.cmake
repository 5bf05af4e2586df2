# The bonus window, driven headless with scripted message boxes.
ardo_add_qtest(bonus_inpSyoyo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/inpSyoyoTest.cpp LIBS bonus)

# The bonus slip and the slip batch print on the recording printer.
ardo_add_qtest(bonus_slip_print_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/SlipPrintTest.cpp LIBS bonus)

# Through the real menus of the shell.
ardo_add_gtest(bonus_shell_road_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShellRoadTest.cpp
    LIBS bonus shell_test_scene Qt6::Test)
add_dependencies(bonus_shell_road_test template_database)
add_custom_command(TARGET bonus_shell_road_test POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_BINARY_DIR}/src/Kyuyo.mdb
            $<TARGET_FILE_DIR:bonus_shell_road_test>/Kyuyo.mdb)
