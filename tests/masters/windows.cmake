# The masters' windows, driven headless with scripted message boxes.
ardo_add_qtest(masters_InpKaisyaJoho_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/InpKaisyaJohoTest.cpp LIBS masters)
ardo_add_qtest(masters_mstJyugyoin_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/mstJyugyoinTest.cpp LIBS masters)
ardo_add_qtest(masters_CodeMasterForm_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/CodeMasterFormTest.cpp LIBS masters)
ardo_add_qtest(masters_OtherItemsForm_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/OtherItemsFormTest.cpp LIBS masters)
ardo_add_qtest(masters_GridListForm_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/GridListFormTest.cpp LIBS masters)

# Through the real menus of the shell.
ardo_add_shell_gtest(masters_shell_roads_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShellRoadsTest.cpp LIBS masters Qt6::Test)
