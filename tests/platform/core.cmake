ardo_add_gtest(platform_database_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DatabaseTest.cpp
    LIBS platform)
ardo_add_qtest(platform_formbase_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/FormBaseTest.cpp
    LIBS platform)
ardo_add_gtest(platform_text_characters_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextCharactersTest.cpp
    LIBS platform_text)
ardo_add_gtest(platform_code_page_932_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CodePage932Test.cpp
    LIBS platform_text)
