# One payment read by every window that shows it, the windows reached through the program's
# window registry, driven headless.
ardo_add_qtest(one_payment_one_figure_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/OnePaymentOneFigureTest.cpp LIBS app_windows)
