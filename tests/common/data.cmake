ardo_add_gtest(common_data_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/TableWritersTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TemplateDatabaseTest.cpp
    LIBS common)
