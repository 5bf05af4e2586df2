# The bonus window, driven headless with scripted message boxes.
ardo_add_qtest(bonus_inpSyoyo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/inpSyoyoTest.cpp LIBS bonus)

# The bonus slip and the slip batch print on the recording printer.
ardo_add_qtest(bonus_slip_print_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/SlipPrintTest.cpp LIBS bonus)

# Through the real menus of the shell.
ardo_add_shell_gtest(bonus_shell_road_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShellRoadTest.cpp LIBS bonus Qt6::Test)
