# Fails unless building the corvessa target alone runs the steps that lay out its program folder: the copy
# of data/ and the script that takes the run-time's third-party files from their packages.
# Usage: cmake -DNINJA=<ninja> -DBUILD_DIR=<build folder> -DSOURCE_DIR=<source folder> -P program_data_steps.cmake
execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t commands corvessa
                OUTPUT_VARIABLE commands ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ninja could not list the commands of corvessa: ${errors}")
endif()
foreach(step "copy_directory ${SOURCE_DIR}/data " "scripts/vendor-runtime.sh")
  string(FIND "${commands}" "${step}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "building corvessa alone does not run \"${step}\"")
  endif()
endforeach()
message(STATUS "building corvessa alone lays out its program-folder data")
