# Screen helpers and the employee picker.
ardo_add_qtest(common_screen_helpers_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ScreenHelpersTest.cpp
    LIBS common_ui)
ardo_add_qtest(common_employee_picker_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EmployeePickerTest.cpp
    LIBS common_ui)
