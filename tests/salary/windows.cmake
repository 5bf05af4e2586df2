# The salary screen, driven headless with scripted message boxes.
ardo_add_qtest(salary_inpKyuyo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/inpKyuyoTest.cpp LIBS salary)

# Through the real menus of the shell.
ardo_add_shell_gtest(salary_shell_roads_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShellRoadsTest.cpp LIBS salary Qt6::Test)

# The salary slip and the slip frame on the recording printer.
ardo_add_qtest(salary_slip_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/SalarySlipTest.cpp LIBS salary)

# A salary slip through a real CUPS queue (cups-pdf) of a cupsd the test starts itself.
# It asks the server, through the CUPS library, which jobs the queue took and under what name.
find_package(Cups REQUIRED)
ardo_add_qtest(salary_slip_cups_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/SlipCupsTest.cpp LIBS salary Cups::Cups)
