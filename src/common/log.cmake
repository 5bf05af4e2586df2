# Rounding and number patterns, and Japanese-era dates: plain rules beside the conversions.
target_sources(common_rules PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Rounding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Wareki.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Wareki.h
)
