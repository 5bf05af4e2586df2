include(GoogleTest)

# ardo_add_gtest(<name> SOURCES ... LIBS ...): a GoogleTest program whose main() prepares a headless
# QApplication and fails any message box the test did not script.
function(ardo_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE test_support_gtest ${ARG_LIBS})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# ardo_add_qtest(<name> SOURCES ... LIBS ...): one QtTest class per program (ARDO_QTEST_MAIN).
function(ardo_add_qtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE test_support Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# ardo_copy_template_database(<target>): the program looks for the template database beside
# itself, so a test program that starts the shell gets a fresh copy after each build.
function(ardo_copy_template_database target)
    add_dependencies(${target} template_database)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_BINARY_DIR}/src/Kyuyo.mdb
                $<TARGET_FILE_DIR:${target}>/Kyuyo.mdb)
endfunction()

# ardo_add_shell_gtest(<name> SOURCES ... LIBS ...): a GoogleTest program that starts the real
# shell (the shell test scene) and reaches windows through its menus.
function(ardo_add_shell_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    ardo_add_gtest(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} shell_test_scene)
    ardo_copy_template_database(${name})
endfunction()
