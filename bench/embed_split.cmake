# embed_split_bench: the run-time showing a screen whose embed code holds 1,000 / 4,000 / 8,000 boxes of a line,
# before a text box and a question, in headless Chromium, beside the split it had before (kept in the bench as
# the reference). A Node.js script: `cmake --build build --target embed_split_bench` runs it once the runtime
# tests have installed their npm packages.
find_program(CORV_BENCH_NODE node)
if(CORV_BENCH_NODE AND TARGET publish_runtime_course)
  add_custom_target(embed_split_bench
    COMMAND ${CMAKE_COMMAND} -E env CORV_PROGRAM_DIR=${CMAKE_BINARY_DIR}/bin
            CORV_PUBLISH_COURSE=$<TARGET_FILE:publish_runtime_course>
            NODE_PATH=${CMAKE_BINARY_DIR}/runtime-node/node_modules
            ${CORV_BENCH_NODE} ${CMAKE_CURRENT_LIST_DIR}/embed_split_bench.js
    DEPENDS publish_runtime_course
    USES_TERMINAL
    VERBATIM)
  if(TARGET corv_data)
    add_dependencies(embed_split_bench corv_data)
  endif()
endif()
