# Conversions, rounding and era dates: plain rules.
ardo_add_gtest(common_rules_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/ConversionsTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ExactDecimalTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ReadStateTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/WarekiTest.cpp
    LIBS common_rules)

# The ring log and the error report.
ardo_add_gtest(common_log_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LogTest.cpp
    LIBS common)
