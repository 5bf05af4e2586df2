ardo_add_gtest(common_print_helpers_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PrintHelpersTest.cpp
    LIBS common_print)
ardo_add_gtest(common_select_printer_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SelectPrinterTest.cpp ${CMAKE_CURRENT_LIST_DIR}/FakePrinterCatalog.h
    LIBS common_print)
ardo_add_qtest(common_set_use_printer_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SetUsePrinterTest.cpp ${CMAKE_CURRENT_LIST_DIR}/FakePrinterCatalog.h
    LIBS common_print)
ardo_add_gtest(common_print_run_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PrintRunTest.cpp
    LIBS common_print)
