# What playing needs: scripts/install-deps.sh play lists only packages for
# building and playing (no JDK, no test, benchmark or packaging tools), each a
# real Debian package installed here, and the game configures as the release
# preset does with the JDK, GoogleTest and Google Benchmark out of sight.
#   -DSOURCE=source folder -DWORK=scratch folder
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND bash ${SOURCE}/scripts/install-deps.sh --list play
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install-deps.sh --list play failed (${status}): ${err}")
endif()
string(REGEX MATCHALL "[^\n]+" play "${out}")
list(LENGTH play count)
if(count LESS 10)
  message(FATAL_ERROR "the play set is too short to build the game: ${play}")
endif()
foreach(package ${play})
  if(package MATCHES "jdk|jre|java|gtest|googletest|benchmark|xvfb|xauth|clang|desktop-file-utils|appstream|dpkg-dev|fakeroot|^git$")
    message(FATAL_ERROR "the play set must not install ${package}: the tests need it, playing does not")
  endif()
  execute_process(COMMAND dpkg-query -W -f=\${Status} ${package} OUTPUT_VARIABLE state ERROR_QUIET)
  if(NOT state STREQUAL "install ok installed")
    message(FATAL_ERROR "the play set names ${package}, which is not an installed Debian package here")
  endif()
endforeach()
# The whole test set holds the play set.
execute_process(COMMAND bash ${SOURCE}/scripts/install-deps.sh --list OUTPUT_VARIABLE out)
string(REGEX MATCHALL "[^\n]+" all "${out}")
foreach(package ${play})
  if(NOT package IN_LIST all)
    message(FATAL_ERROR "the test set must hold the play set's ${package}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
                        -DQUILLMERE_BUILD_TESTS=OFF -DQUILLMERE_BUILD_BENCH=OFF
                        -DCMAKE_DISABLE_FIND_PACKAGE_JNI=ON -DCMAKE_DISABLE_FIND_PACKAGE_Java=ON
                        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game must configure for playing without the JDK and the test libraries (${status}): ${err}")
endif()
file(REMOVE_RECURSE ${WORK})
