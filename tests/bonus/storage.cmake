# Readers and the stored bonus row on a temporary database.
ardo_add_gtest(bonus_storage_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/BonusRepositoryTest.cpp LIBS bonus_storage)
