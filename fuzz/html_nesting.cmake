corv_fuzzer(html_nesting_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/html_nesting_fuzz.cpp DEPS corv_platform)
