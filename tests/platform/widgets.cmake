# Entry fields and grids.
ardo_add_gtest(platform_input_rules_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/InputRulesTest.cpp
    LIBS platform_widgets)
ardo_add_qtest(platform_text_field_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextFieldTest.cpp
    LIBS platform_widgets)
ardo_add_qtest(platform_number_field_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/NumberFieldTest.cpp
    LIBS platform_widgets)
ardo_add_qtest(platform_sheet_grid_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SheetGridTest.cpp
    LIBS platform_widgets)
ardo_add_qtest(platform_list_grid_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ListGridTest.cpp
    LIBS platform_widgets)
ardo_add_qtest(platform_form_builder_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/FormBuilderTest.cpp
    LIBS platform_widgets)
ardo_add_qtest(platform_settle_guard_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SettleGuardTest.cpp
    LIBS platform_widgets)
ardo_add_qtest(platform_fonts_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/FontsTest.cpp
    LIBS platform_widgets)
