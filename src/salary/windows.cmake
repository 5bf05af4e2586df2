# salary: the monthly salary screen; salary::registerWindows() makes it known by name.
add_library(salary STATIC
    ${CMAKE_CURRENT_LIST_DIR}/KyuyoForm.cpp ${CMAKE_CURRENT_LIST_DIR}/KyuyoForm.h
    ${CMAKE_CURRENT_LIST_DIR}/KyuyoFields.cpp ${CMAKE_CURRENT_LIST_DIR}/KyuyoFields.h
    ${CMAKE_CURRENT_LIST_DIR}/inpKyuyo.cpp ${CMAKE_CURRENT_LIST_DIR}/inpKyuyo.h
    ${CMAKE_CURRENT_LIST_DIR}/SalaryWindows.cpp ${CMAKE_CURRENT_LIST_DIR}/SalaryWindows.h
)
target_link_libraries(salary PUBLIC salary_storage salary_slip common_ui platform_widgets)
