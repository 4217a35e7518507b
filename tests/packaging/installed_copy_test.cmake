# Installs the build into a scratch prefix as `cmake --install` does and plays
# from there: the layout a packager relies on, the data found through the
# installed layout alone (no build tree, no variable), a solution replay that
# prints exactly its recorded state lines, and the data lookup's other ways.
#   -DBUILD=build folder -DLEVELS=assets/levelData -DWORK=scratch folder -DAPP_ID=desktop entry's name
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(PREFIX ${WORK}/prefix)
include(${CMAKE_CURRENT_LIST_DIR}/install_build.cmake)
install_build(${BUILD} ${PREFIX})

set(DATA ${PREFIX}/share/games/quillmere)
set(expected
  games/quillmere
  share/games/quillmere/res/bg.jpg
  share/games/quillmere/levelData/levelData360.json
  share/games/quillmere/Quicksand-OFL.txt
  share/games/quillmere/Panel/newFont/Quicksand-OFL.txt
  share/games/quillmere/icons/hicolor/128x128/apps/quillmere.png
  share/games/quillmere/screenshots/title.png
  share/games/quillmere/screenshots/level.png
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml
  share/man/man6/quillmere.6.gz
  share/doc/quillmere/copyright)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/quillmere.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "the installed copy has no ${file}")
  endif()
endforeach()
# What only the build and the tests use stays out.
foreach(file share/games/quillmere/contact_sheet.png share/games/quillmere/levelData/solutions
             share/games/quillmere/icons/hicolor/16x16 games/resources)
  if(EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "the installed copy must not hold ${file}")
  endif()
endforeach()
# Each icon is a PNG of its size (width and height in the header).
foreach(size 16 22 24 32 48 64 128 256 512)
  file(READ ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/quillmere.png header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 16 dims)
  math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" hex_size "${hex_size}")
  string(LENGTH "${hex_size}" digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  string(TOLOWER "${zeros}${hex_size}${zeros}${hex_size}" want)
  if(NOT header MATCHES "^89504e47" OR NOT dims STREQUAL want)
    message(FATAL_ERROR "the ${size} px icon is not a ${size} x ${size} PNG: ${header}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/${APP_ID}.desktop entry)
if(NOT entry MATCHES "\nExec=${PREFIX}/games/quillmere\n" OR NOT entry MATCHES "\nIcon=quillmere\n")
  message(FATAL_ERROR "the desktop entry must start the installed program and show its icon:\n${entry}")
endif()

# Plays a solution replay with a program at PROGRAM, from a folder far from
# the build, with the environment given, and checks its state lines.
function(replay program level out_message)
  set(name "level00${level}")
  string(LENGTH "${level}" digits)
  if(digits EQUAL 2)
    set(name "level0${level}")
  elseif(digits EQUAL 3)
    set(name "level${level}")
  endif()
  file(STRINGS ${LEVELS}/solutions/${name}.args options LIMIT_COUNT 1)
  separate_arguments(options UNIX_COMMAND "${options}")
  # The level from the installed data: no --level-file.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ARGN} ${program} --headless ${options}
                          --data-dir ${WORK}/progress${level} --script ${LEVELS}/solutions/${name}.txt
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  string(REGEX MATCHALL "{[^\n]*}" lines "${out}")
  file(STRINGS ${LEVELS}/solutions/${name}.states expected)
  if(NOT status EQUAL 0 OR NOT lines STREQUAL expected)
    set(${out_message} "level ${level} (status ${status}): ${err}" PARENT_SCOPE)
  else()
    set(${out_message} "" PARENT_SCOPE)
  endif()
endfunction()

foreach(level 7 142 299)
  replay(${PREFIX}/games/quillmere ${level} problem --unset=QUILLMERE_DATA_DIR)
  if(problem)
    message(FATAL_ERROR "the installed program must replay its solutions as recorded: ${problem}")
  endif()
endforeach()

# Started through a link elsewhere (as /usr/bin/quillmere might be), it still
# finds the data beside its real self.
file(MAKE_DIRECTORY ${WORK}/bin)
file(CREATE_LINK ${PREFIX}/games/quillmere ${WORK}/bin/quillmere SYMBOLIC)
replay(${WORK}/bin/quillmere 7 problem --unset=QUILLMERE_DATA_DIR)
if(problem)
  message(FATAL_ERROR "a link to the installed program must find its data: ${problem}")
endif()

# A lone copy of the program finds the data QUILLMERE_DATA_DIR names.
file(MAKE_DIRECTORY ${WORK}/lone)
file(COPY ${PREFIX}/games/quillmere DESTINATION ${WORK}/lone)
replay(${WORK}/lone/quillmere 7 problem QUILLMERE_DATA_DIR=${DATA})
if(problem)
  message(FATAL_ERROR "the program must play from the folder QUILLMERE_DATA_DIR names: ${problem}")
endif()
# A named folder that cannot serve stops the program, naming it, even with the
# installed data there to fall back on.
file(WRITE ${WORK}/steps.txt "state\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env QUILLMERE_DATA_DIR=${WORK}/nothing-here
                        ${PREFIX}/games/quillmere --headless --data-dir ${WORK}/progress --script ${WORK}/steps.txt
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 1 OR NOT err MATCHES "no usable resource folder; searched '${WORK}/nothing-here' \\(not found\\)\n$")
  message(FATAL_ERROR "a QUILLMERE_DATA_DIR that cannot serve must stop with 1 and name it (${status}): ${err}${out}")
endif()
file(REMOVE_RECURSE ${WORK})
