# Helpers shared by every folder of the tree.

# Our own warning policy: -Wall -Wextra, errors in our code.
function(corv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(CORV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# corv_library(<target> [EXCLUDE folder ...] [DEPS ...]): a static library made of the headless sources at
# the root of the calling folder (sub-folders other than ui/ are included too; each ui/ folder has a library
# of its own, cmake/CorvUi.cmake, and so has each sub-folder named after EXCLUDE).
function(corv_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  list(FILTER srcs EXCLUDE REGEX "/ui/")
  foreach(folder IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  if(NOT srcs AND NOT ARG_SOURCES)
    return()
  endif()
  add_library(${target} STATIC ${srcs} ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  corv_warnings(${target})
  corv_forbid_widgets(${target})
endfunction()

# Headless libraries may never reach Qt Widgets: refuse to link it, and refuse its headers at compile time.
# cmake/headless/ comes first on their include path and holds a QtWidgets/qtwidgetsglobal.h that stops the
# compiler: every Qt Widgets header includes that one.
function(corv_forbid_widgets target)
  get_target_property(libs ${target} LINK_LIBRARIES)
  foreach(l IN LISTS libs)
    if(l MATCHES "Widgets")
      message(FATAL_ERROR "${target} is headless and must not link ${l}")
    endif()
  endforeach()
  target_include_directories(${target} BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/cmake/headless)
endfunction()

# corv_test(<name> DEPS ...): one GoogleTest program made of every test source in the calling folder.
function(corv_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} corv_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    CORV_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    CORV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  corv_warnings(${name})
  # Every test of the program but those corv_test_apart gives entries of their own.
  add_test(NAME ${name} COMMAND ${name} "--gtest_filter=-$<TARGET_PROPERTY:${name},CORV_TESTS_APART>")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 900)
endfunction()

# corv_test_apart(<program> <entry> <timeout> <filter>): the tests of a GoogleTest program that the filter takes
# (names joined by ":", then "-" and those of them left to another entry put apart before) run in a CTest entry of
# their own, with the limit given; the program's other entries (corv_test's, or the program's own that filter with
# CORV_TESTS_APART) leave out those the filter's names match, so that each test still runs once. Slow tests (those
# that run LibreOffice) are put apart so that every entry has room under its limit on a machine busy with other
# work. With SIGPIPE_IGNORED after the filter the entry starts the program from a starter that ignores SIGPIPE, as
# some test runners do.
function(corv_test_apart program entry timeout filter)
  if(ARGC GREATER 4 AND ARGV4 STREQUAL "SIGPIPE_IGNORED")
    add_test(NAME ${entry} COMMAND sh -c "trap '' PIPE; exec \"$0\" \"$@\"" $<TARGET_FILE:${program}>
                                   "--gtest_filter=${filter}")
  else()
    add_test(NAME ${entry} COMMAND ${program} "--gtest_filter=${filter}")
  endif()
  set_tests_properties(${entry} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${timeout})
  string(FIND "${filter}" "-" negative)
  if(negative GREATER_EQUAL 0)
    string(SUBSTRING "${filter}" 0 ${negative} filter)
  endif()
  get_target_property(apart ${program} CORV_TESTS_APART)
  if(apart)
    set(apart "${apart}:${filter}")
  else()
    set(apart "${filter}")
  endif()
  set_target_properties(${program} PROPERTIES CORV_TESTS_APART "${apart}")
endfunction()
