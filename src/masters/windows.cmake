# masters: the windows (company form, employee master, code masters, other allowances and
# deductions) on the entry fields and grids; masters::registerWindows() makes them known by name.
add_library(masters STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ReadingCollector.cpp ${CMAKE_CURRENT_LIST_DIR}/ReadingCollector.h
    ${CMAKE_CURRENT_LIST_DIR}/InpKaisyaJoho.cpp ${CMAKE_CURRENT_LIST_DIR}/InpKaisyaJoho.h
    ${CMAKE_CURRENT_LIST_DIR}/InpKaisyaJohoUi.cpp ${CMAKE_CURRENT_LIST_DIR}/InpKaisyaJohoUi.h
    ${CMAKE_CURRENT_LIST_DIR}/mstJyugyoin.cpp ${CMAKE_CURRENT_LIST_DIR}/mstJyugyoin.h
    ${CMAKE_CURRENT_LIST_DIR}/mstJyugyoinUi.cpp ${CMAKE_CURRENT_LIST_DIR}/mstJyugyoinUi.h
    ${CMAKE_CURRENT_LIST_DIR}/mstJyugyoinLists.cpp ${CMAKE_CURRENT_LIST_DIR}/mstJyugyoinLists.h
    ${CMAKE_CURRENT_LIST_DIR}/mstJyugyoinUnread.cpp ${CMAKE_CURRENT_LIST_DIR}/mstJyugyoinUnread.h
    ${CMAKE_CURRENT_LIST_DIR}/GridListForm.cpp ${CMAKE_CURRENT_LIST_DIR}/GridListForm.h
    ${CMAKE_CURRENT_LIST_DIR}/CodeMasterForm.cpp ${CMAKE_CURRENT_LIST_DIR}/CodeMasterForm.h
    ${CMAKE_CURRENT_LIST_DIR}/GridFormSteps.h
    ${CMAKE_CURRENT_LIST_DIR}/mstSikaku.cpp ${CMAKE_CURRENT_LIST_DIR}/mstSikaku.h
    ${CMAKE_CURRENT_LIST_DIR}/mstFukakyu.cpp ${CMAKE_CURRENT_LIST_DIR}/mstFukakyu.h
    ${CMAKE_CURRENT_LIST_DIR}/OtherItemsForm.cpp ${CMAKE_CURRENT_LIST_DIR}/OtherItemsForm.h
    ${CMAKE_CURRENT_LIST_DIR}/mstTeate.cpp ${CMAKE_CURRENT_LIST_DIR}/mstTeate.h
    ${CMAKE_CURRENT_LIST_DIR}/mstKojyo.cpp ${CMAKE_CURRENT_LIST_DIR}/mstKojyo.h
    ${CMAKE_CURRENT_LIST_DIR}/MastersWindows.cpp ${CMAKE_CURRENT_LIST_DIR}/MastersWindows.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowSize.h
)
target_link_libraries(masters PUBLIC masters_storage common_ui platform_widgets)
