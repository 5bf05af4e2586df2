# Printing helpers, the road around a print document, the printer list and the printer choice window.
add_library(common_print STATIC
    ${CMAKE_CURRENT_LIST_DIR}/PrintHelpers.cpp ${CMAKE_CURRENT_LIST_DIR}/PrintHelpers.h
    ${CMAKE_CURRENT_LIST_DIR}/PrintRun.cpp ${CMAKE_CURRENT_LIST_DIR}/PrintRun.h
    ${CMAKE_CURRENT_LIST_DIR}/SelectPrinter.cpp ${CMAKE_CURRENT_LIST_DIR}/SelectPrinter.h
    ${CMAKE_CURRENT_LIST_DIR}/SetUsePrinter.cpp ${CMAKE_CURRENT_LIST_DIR}/SetUsePrinter.h
)
target_include_directories(common_print PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(common_print PUBLIC common platform_print)
