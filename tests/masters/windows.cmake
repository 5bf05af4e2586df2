# The masters' windows, driven headless with scripted message boxes.
ardo_add_qtest(masters_InpKaisyaJoho_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/InpKaisyaJohoTest.cpp LIBS masters)
