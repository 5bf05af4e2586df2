# The masters' windows, driven headless with scripted message boxes.
ardo_add_qtest(masters_InpKaisyaJoho_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/InpKaisyaJohoTest.cpp LIBS masters)
ardo_add_qtest(masters_mstJyugyoin_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/mstJyugyoinTest.cpp LIBS masters)
ardo_add_qtest(masters_CodeMasterForm_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/CodeMasterFormTest.cpp LIBS masters)
ardo_add_qtest(masters_OtherItemsForm_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/OtherItemsFormTest.cpp LIBS masters)

# Through the real menus of the shell.
ardo_add_gtest(masters_shell_roads_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShellRoadsTest.cpp
    LIBS masters shell_test_scene Qt6::Test)
add_dependencies(masters_shell_roads_test template_database)
add_custom_command(TARGET masters_shell_roads_test POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_BINARY_DIR}/src/Kyuyo.mdb
            $<TARGET_FILE_DIR:masters_shell_roads_test>/Kyuyo.mdb)
