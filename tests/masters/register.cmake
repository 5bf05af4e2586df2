# The employee register: its rules, the print on the recording printer, and its two windows.
ardo_add_gtest(masters_register_rules_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/RegisterRulesTest.cpp LIBS masters_rules)
ardo_add_gtest(masters_register_print_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/RegisterPrintTest.cpp LIBS masters)
ardo_add_qtest(masters_register_windows_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/RegisterWindowsTest.cpp LIBS masters)
