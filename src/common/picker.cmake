# Screen helpers and the employee picker: the shared services that need the entry fields and grids.
add_library(common_ui STATIC
    ScreenHelpers.cpp ScreenHelpers.h
    EmployeePicker.cpp EmployeePicker.h
)
target_link_libraries(common_ui PUBLIC common platform_widgets)
