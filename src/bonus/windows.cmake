# bonus: the bonus statement window and the slip batch print; bonus::registerWindows() makes it known by name.
add_library(bonus STATIC
    ${CMAKE_CURRENT_LIST_DIR}/SyoyoForm.cpp ${CMAKE_CURRENT_LIST_DIR}/SyoyoForm.h
    ${CMAKE_CURRENT_LIST_DIR}/inpSyoyo.cpp ${CMAKE_CURRENT_LIST_DIR}/inpSyoyo.h
    ${CMAKE_CURRENT_LIST_DIR}/SyoyoSlip.cpp ${CMAKE_CURRENT_LIST_DIR}/SyoyoSlip.h
    ${CMAKE_CURRENT_LIST_DIR}/StoredSlip.cpp ${CMAKE_CURRENT_LIST_DIR}/StoredSlip.h
    ${CMAKE_CURRENT_LIST_DIR}/prtKyuyoSyoyo.cpp ${CMAKE_CURRENT_LIST_DIR}/prtKyuyoSyoyo.h
    ${CMAKE_CURRENT_LIST_DIR}/BonusWindows.cpp ${CMAKE_CURRENT_LIST_DIR}/BonusWindows.h
)
target_link_libraries(bonus PUBLIC bonus_storage salary_slip common_ui platform_widgets)
