# The employee register: its rules, its reading, the print and display windows.
target_sources(masters_rules PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RegisterRules.cpp ${CMAKE_CURRENT_LIST_DIR}/RegisterRules.h
)
target_sources(masters_storage PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RegisterRepository.cpp ${CMAKE_CURRENT_LIST_DIR}/RegisterRepository.h
)
target_sources(masters PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RegisterPrint.cpp ${CMAKE_CURRENT_LIST_DIR}/RegisterPrint.h
    ${CMAKE_CURRENT_LIST_DIR}/prtJyugyoin.cpp ${CMAKE_CURRENT_LIST_DIR}/prtJyugyoin.h
    ${CMAKE_CURRENT_LIST_DIR}/dspJyugyoin.cpp ${CMAKE_CURRENT_LIST_DIR}/dspJyugyoin.h
    ${CMAKE_CURRENT_LIST_DIR}/RegisterTitle.h
)
target_link_libraries(masters PUBLIC common_print)
