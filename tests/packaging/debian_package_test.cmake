# cpack -G DEB makes a package Debian's tools accept: its control names the
# libraries it needs, lintian finds nothing, and the program unpacked from it
# (the layout under /usr, elsewhere) plays a solution replay as recorded.
# Installing it with apt is for a person to try (see the README).
#   -DBUILD=build folder -DLEVELS=assets/levelData -DWORK=scratch folder -DCPACK=cpack -DLINTIAN=lintian
cmake_minimum_required(VERSION 3.25)
if(NOT LINTIAN)
  message(FATAL_ERROR "the package test needs lintian: run scripts/install-deps.sh")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CPACK} -G DEB -B ${WORK} WORKING_DIRECTORY ${BUILD}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB packages ${WORK}/quillmere_*.deb)
list(LENGTH packages count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack -G DEB must make one quillmere_*.deb (${status}): ${out}${err}")
endif()

execute_process(COMMAND dpkg-deb -f ${packages} Package Section Depends OUTPUT_VARIABLE control)
if(NOT control MATCHES "Package: quillmere\n" OR NOT control MATCHES "Section: games\n" OR
   NOT control MATCHES "Depends: [^\n]*libsdl2-2\\.0-0" OR NOT control MATCHES "Depends: [^\n]*libchipmunk")
  message(FATAL_ERROR "the package's control must name it, its section and the libraries it needs:\n${control}")
endif()

execute_process(COMMAND ${LINTIAN} --pedantic ${packages} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX REPLACE "running with root privileges is not recommended!\n?" "" err "${err}")
if(NOT status EQUAL 0 OR out OR err)
  message(FATAL_ERROR "lintian finds fault with the package (${status}):\n${out}${err}")
endif()

execute_process(COMMAND dpkg-deb -x ${packages} ${WORK}/root RESULT_VARIABLE status)
file(STRINGS ${LEVELS}/solutions/level031.args options LIMIT_COUNT 1)
separate_arguments(options UNIX_COMMAND "${options}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QUILLMERE_DATA_DIR ${WORK}/root/usr/games/quillmere --headless
                        ${options} --data-dir ${WORK}/progress --script ${LEVELS}/solutions/level031.txt
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
string(REGEX MATCHALL "{[^\n]*}" lines "${out}")
file(STRINGS ${LEVELS}/solutions/level031.states expected)
if(NOT status EQUAL 0 OR NOT lines STREQUAL expected)
  message(FATAL_ERROR "the packaged program must replay level 31 as recorded (${status}): ${err}")
endif()
file(REMOVE_RECURSE ${WORK})
