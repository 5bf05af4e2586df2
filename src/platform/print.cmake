# The print surface in twips, its real back ends (CUPS queue, PDF file), the recording back end
# that tests of every print use, and the program's current printer.
add_library(platform_print STATIC
    ${CMAKE_CURRENT_LIST_DIR}/PrintSurface.cpp ${CMAKE_CURRENT_LIST_DIR}/PrintSurface.h
    ${CMAKE_CURRENT_LIST_DIR}/PaintedPrinter.cpp ${CMAKE_CURRENT_LIST_DIR}/PaintedPrinter.h
    ${CMAKE_CURRENT_LIST_DIR}/PdfPrinter.cpp ${CMAKE_CURRENT_LIST_DIR}/PdfPrinter.h
    ${CMAKE_CURRENT_LIST_DIR}/CupsPrinter.cpp ${CMAKE_CURRENT_LIST_DIR}/CupsPrinter.h
    ${CMAKE_CURRENT_LIST_DIR}/Printers.cpp ${CMAKE_CURRENT_LIST_DIR}/Printers.h
    ${CMAKE_CURRENT_LIST_DIR}/RecordingPrinter.cpp ${CMAKE_CURRENT_LIST_DIR}/RecordingPrinter.h
)
target_include_directories(platform_print PUBLIC ${CMAKE_SOURCE_DIR}/src)
# The CUPS library hands a queue's jobs to the server and says whether it took them.
find_package(Cups REQUIRED)
target_link_libraries(platform_print PUBLIC platform Qt6::PrintSupport PRIVATE Cups::Cups)
