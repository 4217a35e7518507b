# Installs a build folder into a prefix as `cmake --install --prefix` does,
# stopping the test when it fails.
function(install_build build prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${build} --prefix ${prefix}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status}): ${err}")
  endif()
endfunction()
