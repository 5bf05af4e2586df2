# bonus: the bonus statement window; bonus::registerWindows() makes it known by name.
add_library(bonus STATIC
    ${CMAKE_CURRENT_LIST_DIR}/inpSyoyo.cpp ${CMAKE_CURRENT_LIST_DIR}/inpSyoyo.h
    ${CMAKE_CURRENT_LIST_DIR}/BonusWindows.cpp ${CMAKE_CURRENT_LIST_DIR}/BonusWindows.h
)
target_link_libraries(bonus PUBLIC bonus_storage platform_widgets)
