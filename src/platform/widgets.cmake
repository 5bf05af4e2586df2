# Entry fields and grids the screens are built from.
add_library(platform_widgets STATIC
    InputRules.cpp InputRules.h
    NumberFormat.cpp NumberFormat.h
    LabelledLineEdit.cpp LabelledLineEdit.h
    TextField.cpp TextField.h
    NumberField.cpp NumberField.h
    SettleGuard.cpp SettleGuard.h
    SheetGrid.cpp SheetGrid.h
    ListGrid.cpp ListGrid.h
    FormBuilder.cpp FormBuilder.h
)
target_include_directories(platform_widgets PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(platform_widgets PUBLIC platform Qt6::Widgets)
