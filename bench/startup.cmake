# startup_bench: the corvessa program started as a process, empty and with a large project on its command
# line, until its window is idle; it starts corvessa from its own folder.
if(TARGET corv_ui)
  add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
  target_link_libraries(startup_bench PRIVATE corv_ui)
  corv_warnings(startup_bench)
  # It starts the program with its program-folder data beside it.
  foreach(needed corvessa corv_data)
    if(TARGET ${needed})
      add_dependencies(startup_bench ${needed})
    endif()
  endforeach()
endif()
