ardo_add_gtest(platform_print_surface_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PrintSurfaceTest.cpp
    LIBS platform_print)
ardo_add_gtest(platform_pdf_output_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PdfOutputTest.cpp
    LIBS platform_print)
