# The window form: with no display it stops at once with status 1 and one
# line pointing to --headless; on a virtual display a window opens and runs
# until it is told to close, also with a picture whose header claims a huge
# size among its resources.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(NOT XVFB_RUN)
  message(FATAL_ERROR "xvfb-run is needed for the window tests: run scripts/install-deps.sh")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        ${QUILLMERE} --data-dir ${WORK}/data
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
string(REGEX MATCHALL "\n" err_lines "${err}")
list(LENGTH err_lines err_count)
if(NOT status EQUAL 1 OR NOT err_count EQUAL 1 OR NOT err MATCHES "no display.*--headless runs without one")
  message(FATAL_ERROR "with no display the window form must stop with 1 and one line (${status}): ${err}")
endif()
if(EXISTS ${WORK}/data)
  message(FATAL_ERROR "a program that cannot start must leave no data folder behind")
endif()

# Runs the window form on a fresh virtual display for a few seconds, then
# closes it as a desktop would (SIGTERM); a window that opened exits with 0.
# The system's X, GL and D-Bus libraries keep some memory to the end, so the
# sanitizer build checks leaks in the headless runs only.
function(run_window program out_status out_stderr)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "ASAN_OPTIONS=$ENV{ASAN_OPTIONS}:detect_leaks=0"
                          ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                          timeout --preserve-status -s TERM 6 ${program} --data-dir ${WORK}/data --size 360x640
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
  set(${out_status} "${status}" PARENT_SCOPE)
  set(${out_stderr} "${err}" PARENT_SCOPE)
endfunction()

run_window(${QUILLMERE} status err)
if(NOT status EQUAL 0 OR err MATCHES "no display|cannot open a window|cannot create a renderer")
  message(FATAL_ERROR "a window must open under xvfb-run and close on SIGTERM (${status}): ${err}")
endif()

set(LONE ${WORK}/lone)
file(MAKE_DIRECTORY ${LONE})
file(COPY ${QUILLMERE} DESTINATION ${LONE})
file(COPY ${RESOURCES} DESTINATION ${LONE})
file(COPY_FILE ${FIXTURES}/huge-header.png ${LONE}/resources/res/icon.png)
get_filename_component(program ${QUILLMERE} NAME)
run_window(${LONE}/${program} status err)
if(NOT status EQUAL 0 OR NOT err MATCHES "texture 'res/icon.png' is 60000 x 60000 pixels, [^\n]*: refused")
  message(FATAL_ERROR "the window form must refuse a huge picture header and play on (${status}): ${err}")
endif()
