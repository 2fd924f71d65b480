# html_depth_bench: the corvessa program opening a project whose HTML text is nested 100,000 deep, beside the
# same program opening a flat HTML text of the same size; it starts corvessa from its own folder.
if(TARGET corv_ui)
  add_executable(html_depth_bench ${CMAKE_CURRENT_LIST_DIR}/html_depth_bench.cpp)
  target_link_libraries(html_depth_bench PRIVATE corv_ui)
  corv_warnings(html_depth_bench)
  foreach(needed corvessa corv_data)
    if(TARGET ${needed})
      add_dependencies(html_depth_bench ${needed})
    endif()
  endforeach()
endif()
