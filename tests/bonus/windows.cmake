# The bonus window, driven headless with scripted message boxes.
ardo_add_qtest(bonus_inpSyoyo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/inpSyoyoTest.cpp LIBS bonus)
