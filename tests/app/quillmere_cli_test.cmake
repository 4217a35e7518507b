# Runs the quillmere program headless: a script prints state lines, and bad
# input stops it with status 2 and a message naming the problem.
file(MAKE_DIRECTORY ${WORK})

function(run_quillmere out_status out_stdout out_stderr)
  execute_process(COMMAND ${QUILLMERE} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr
                  TIMEOUT 60)
  set(${out_status} "${status}" PARENT_SCOPE)
  set(${out_stdout} "${stdout}" PARENT_SCOPE)
  set(${out_stderr} "${stderr}" PARENT_SCOPE)
endfunction()

file(WRITE ${WORK}/steps.txt "state\nframes 30\nstate\nseconds 1\nstate\n")
run_quillmere(status out err --headless --data-dir ${WORK}/data --seed 3 --script ${WORK}/steps.txt)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "headless script failed (${status}): ${err}")
endif()
string(REGEX MATCHALL "{[^\n]*}" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "expected three state lines, got: ${out}")
endif()
list(GET lines 0 first)
list(GET lines 2 last)
if(NOT first MATCHES "^{\"frame\":0,\"scene\":\"[A-Za-z]+\"")
  message(FATAL_ERROR "bad first state line: ${first}")
endif()
if(NOT last MATCHES "\"frame\":90,")
  message(FATAL_ERROR "a second is 60 frames: ${last}")
endif()

run_quillmere(again out2 err2 --headless --data-dir ${WORK}/data --seed 3 --script ${WORK}/steps.txt)
if(NOT out STREQUAL out2)
  message(FATAL_ERROR "the same flags and script must give the same lines")
endif()

file(WRITE ${WORK}/bad.txt "frames 2\nwiggle 3\n")
run_quillmere(status out err --headless --script ${WORK}/bad.txt)
if(NOT status EQUAL 2 OR NOT err MATCHES "bad.txt:2:")
  message(FATAL_ERROR "a bad script line must exit with 2 and name the line (${status}): ${err}")
endif()

# A screen too small to show the game (a 1x1 one drew 0-pixel frames).
run_quillmere(status out err --headless --size 1x1 --script ${WORK}/steps.txt)
if(NOT status EQUAL 2 OR NOT err MATCHES "--size needs WxH of at least 90x160")
  message(FATAL_ERROR "a screen below 90x160 must exit with 2 and say so (${status}): ${err}")
endif()

# A script saved with a byte order mark runs as it reads.
string(ASCII 239 187 191 bom)
file(WRITE ${WORK}/bom.txt "${bom}state\n")
run_quillmere(status out err --headless --data-dir ${WORK}/data --script ${WORK}/bom.txt)
if(NOT status EQUAL 0 OR NOT out MATCHES "^{\"frame\":0,")
  message(FATAL_ERROR "a byte order mark before the first command must be skipped (${status}): ${err}")
endif()

run_quillmere(status out err --headless --script ${WORK}/missing.txt)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "an unreadable script must exit with 2, got ${status}")
endif()

run_quillmere(status out err --frobnicate)
if(NOT status EQUAL 2 OR NOT err STREQUAL "quillmere: unknown option '--frobnicate'\nTry 'quillmere --help' for the options.\n")
  message(FATAL_ERROR "a bad flag must exit with 2, name it in one line and point to --help (${status}): ${err}")
endif()

# Input that is no script, no level or no time the README allows stops the
# program with status 2 and a message naming the file and line.
run_quillmere(status out err --headless --script ${WORK})
if(NOT status EQUAL 2 OR NOT err MATCHES "cannot read script '[^']*': it is a folder")
  message(FATAL_ERROR "a folder given as the script must exit with 2 and say so (${status}): ${err}")
endif()

file(WRITE ${WORK}/bad-json.json "{\"leveltype\":1,\n\"move\":3,\n\"a\":[1,2,]}\n")
file(WRITE ${WORK}/array.json "[{\"leveltype\":1,\"move\":3,\"a\":[1,2,3]}]\n")
file(WRITE ${WORK}/odd-type.json "{\"move\":3,\"target\":0,\n\"leveltype\":7,\n\"a\":[1,2,3]}\n")
# Files the game once played as an empty board, won at once.
set(row "1,2,3,4,5,6,7,8,9,1,2")
file(WRITE ${WORK}/short-grid.json "{\"leveltype\":1,\"target\":0,\"move\":20,\n\"a\":[1,2,3]}\n")
file(WRITE ${WORK}/grid-object.json "{\"leveltype\":1,\"target\":0,\"move\":20,\n\n\"a\":{\"row\":[${row}]}}\n")
file(WRITE ${WORK}/move-text.json "{\"leveltype\":1,\"target\":0,\n\"move\":\"20\",\"a\":[${row}]}\n")
foreach(level bad-json:3 array:1 odd-type:2 short-grid:2 grid-object:3 move-text:2)
  string(REPLACE ":" ";" parts ${level})
  list(GET parts 0 name)
  list(GET parts 1 line)
  run_quillmere(status out err --headless --level-file ${WORK}/${name}.json)
  if(NOT status EQUAL 2 OR NOT err MATCHES "${name}.json:${line}: not a level")
    message(FATAL_ERROR "${name}.json is no level: it must exit with 2 and name line ${line} (${status}): ${err}")
  endif()
endforeach()

foreach(wait "frames 5184001" "seconds 86401" "seconds 1e18")
  file(WRITE ${WORK}/long.txt "state\n${wait}\n")
  run_quillmere(status out err --headless --script ${WORK}/long.txt)
  if(NOT status EQUAL 2 OR NOT err MATCHES "long.txt:2: .*one day")
    message(FATAL_ERROR "'${wait}' is more than a day: it must exit with 2 and name the line (${status}): ${err}")
  endif()
endforeach()

file(WRITE ${WORK}/full.txt "frames 2\nstate\nscreenshot /dev/full\nstate\n")
run_quillmere(status out err --headless --data-dir ${WORK}/data --script ${WORK}/full.txt)
if(NOT status EQUAL 2 OR NOT err MATCHES "full.txt:3: cannot write screenshot '/dev/full': No space left on device")
  message(FATAL_ERROR "a screenshot that cannot be written whole must exit with 2 and name the line (${status}): ${err}")
endif()
string(REGEX MATCHALL "{[^\n]*}" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "nothing after the failed screenshot may run: ${out}")
endif()

execute_process(COMMAND ${QUILLMERE} --headless --data-dir ${WORK}/data --script ${WORK}/steps.txt
                RESULT_VARIABLE status OUTPUT_FILE /dev/full ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 2 OR NOT err MATCHES "steps.txt:1: cannot write the state line")
  message(FATAL_ERROR "state lines that cannot be written must exit with 2 and name the line (${status}): ${err}")
endif()

run_quillmere(status out err --headless --script /dev/zero)
if(NOT status EQUAL 2 OR NOT err MATCHES "cannot read script '/dev/zero': it is larger than")
  message(FATAL_ERROR "an endless script must exit with 2 and say so (${status}): ${err}")
endif()

# The program's own resource folder sits beside it: a copy of the program
# with a folder of its own shows what it does with a missing or damaged one.
set(LONE ${WORK}/lone)
file(REMOVE_RECURSE ${LONE})
file(MAKE_DIRECTORY ${LONE})
file(COPY ${QUILLMERE} DESTINATION ${LONE})
get_filename_component(program ${QUILLMERE} NAME)
set(LONE_QUILLMERE ${LONE}/${program})
function(run_lone out_status out_stdout out_stderr)
  execute_process(COMMAND ${LONE_QUILLMERE} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE stdout
                  ERROR_VARIABLE stderr TIMEOUT 60)
  set(${out_status} "${status}" PARENT_SCOPE)
  set(${out_stdout} "${stdout}" PARENT_SCOPE)
  set(${out_stderr} "${stderr}" PARENT_SCOPE)
endfunction()

foreach(form missing empty file)
  file(REMOVE_RECURSE ${LONE}/resources)
  if(form STREQUAL "empty")
    file(MAKE_DIRECTORY ${LONE}/resources)
  elseif(form STREQUAL "file")
    file(WRITE ${LONE}/resources "not a folder")
  endif()
  run_lone(status out err --headless --data-dir ${WORK}/data --script ${WORK}/steps.txt)
  string(REGEX MATCHALL "\n" err_lines "${err}")
  list(LENGTH err_lines err_count)
  if(NOT status EQUAL 1 OR NOT err_count EQUAL 1 OR NOT err MATCHES "no usable resource folder; searched '${LONE}/resources' \\(")
    message(FATAL_ERROR "a ${form} resource folder must stop with 1 and one message naming it (${status}): ${err}")
  endif()
endforeach()

# One damaged file warns once and the game plays on.
file(REMOVE_RECURSE ${LONE}/resources)
file(COPY ${RESOURCES} DESTINATION ${LONE})
file(WRITE ${LONE}/resources/locked.png "this is no picture")
# The back key opens the pause menu; its leave button (274, 372), then yes (259, 602), leave.
file(WRITE ${WORK}/levels.txt
  "frames 60\nshoot 384 700\nkey back\ntap 274 372\ntap 259 602\nframes 90\nstate\nscreenshot ${WORK}/levels.png\n")
run_lone(status out err --headless --data-dir ${WORK}/data --level 1 --script ${WORK}/levels.txt)
string(REGEX MATCHALL "\n" err_lines "${err}")
list(LENGTH err_lines err_count)
if(NOT status EQUAL 0 OR NOT err_count EQUAL 1 OR NOT err MATCHES "locked.png" OR NOT out MATCHES "\"scene\":\"levelPage\"")
  message(FATAL_ERROR "one damaged picture must warn once and the game play on (${status}): ${err}${out}")
endif()
file(COPY ${RESOURCES}/locked.png DESTINATION ${LONE}/resources)

# A picture whose header claims 60000 x 60000 pixels is refused before it is
# decoded: the loading screen draws without it.
file(COPY_FILE ${FIXTURES}/huge-header.png ${LONE}/resources/res/icon.png)
file(WRITE ${WORK}/shot.txt "screenshot ${WORK}/loading.png\nstate\n")
run_lone(status out err --headless --data-dir ${WORK}/data --script ${WORK}/shot.txt)
if(NOT status EQUAL 0 OR NOT err MATCHES "texture 'res/icon.png' is 60000 x 60000 pixels, [^\n]*: refused" OR
   NOT EXISTS ${WORK}/loading.png)
  message(FATAL_ERROR "a huge picture header must be refused and the game play on (${status}): ${err}")
endif()

# Conventions of the command line: --version, -h and --help exit 0 on stdout,
# and a value may follow its flag after "=".
run_quillmere(status out err --version)
if(NOT status EQUAL 0 OR NOT out STREQUAL "quillmere ${VERSION}\n")
  message(FATAL_ERROR "--version must print 'quillmere ${VERSION}' and exit 0 (${status}): ${out}${err}")
endif()
foreach(help -h --help)
  run_quillmere(status out err ${help})
  if(NOT status EQUAL 0 OR NOT out MATCHES "--level-file FILE" OR NOT out MATCHES "--fullscreen")
    message(FATAL_ERROR "${help} must print the options and exit 0 (${status}): ${out}${err}")
  endif()
endforeach()
run_quillmere(status eq err --headless --data-dir=${WORK}/data --seed=3 --script=${WORK}/steps.txt)
if(NOT status EQUAL 0 OR NOT eq STREQUAL out2)
  message(FATAL_ERROR "--flag=value must read as --flag value (${status}): ${eq}${err}")
endif()
run_quillmere(status out err --seed=x)
if(NOT status EQUAL 2 OR NOT err MATCHES "--seed needs a whole number")
  message(FATAL_ERROR "a bad --seed=value must exit with 2 and name the flag (${status}): ${err}")
endif()

# A landscape --size plays the portrait game at its widest shape, 3:4: the
# picture is 810 x 1080, and a shot at the board is fired and counted.
file(WRITE ${WORK}/wide.txt "frames 120\nshoot 384 900\nstate\nscreenshot ${WORK}/wide.png\n")
run_quillmere(status out err --headless --data-dir ${WORK}/wide-data --size 1920x1080 --level 1 --script ${WORK}/wide.txt)
if(NOT status EQUAL 0 OR NOT out MATCHES "\"moves\":29[,}]")
  message(FATAL_ERROR "a landscape --size must give a level that plays (${status}): ${err}${out}")
endif()
file(READ ${WORK}/wide.png header OFFSET 16 LIMIT 8 HEX)
if(NOT header STREQUAL "0000032a00000438")
  message(FATAL_ERROR "a landscape --size must give the picture the shape 3:4 (810 x 1080), not ${header}")
endif()

# In a level the back key opens the pause menu over the level as it stands,
# and closes it again; with the leave question showing it returns to the
# choices; only the question's yes leaves. Were the menu closed, a tap at its
# leave button (274, 372) would fire a shot, and the moves would show it.
file(WRITE ${WORK}/back.txt "frames 60\nstate\nkey back\nframes 30\nstate\nkey back\nframes 30\nstate\n"
  "key back\ntap 274 372\nkey back\nframes 30\nstate\ntap 274 372\nframes 30\nstate\ntap 259 602\nframes 5\nstate\n")
run_quillmere(status out err --headless --data-dir ${WORK}/back --level 1 --script ${WORK}/back.txt)
# Compared without the frame and the host's calls (the level asks for an ad
# as it starts); brackets become parentheses, which CMake's lists leave alone.
string(REGEX REPLACE "\"frame\":[0-9]+," "" out "${out}")
string(REGEX REPLACE ",\"host\":\\[[^]]*\\]" "" out "${out}")
string(REPLACE "[" "(" out "${out}")
string(REPLACE "]" ")" out "${out}")
string(REGEX MATCHALL "[^\n]+" lines "${out}")
list(LENGTH lines count)
if(NOT status EQUAL 0 OR NOT count EQUAL 6)
  message(FATAL_ERROR "the back-key script must print six state lines (${status}): ${out}${err}")
endif()
list(GET lines 0 playing)
foreach(i 1 2 3 4)
  list(GET lines ${i} line)
  if(NOT line STREQUAL playing)
    message(FATAL_ERROR "state line ${i} of the back-key script must show the level as it was:\n${playing}\n${line}")
  endif()
endforeach()
list(GET lines 5 left)
if(NOT playing MATCHES "\"scene\":\"level\"" OR NOT left MATCHES "\"scene\":\"levelPage\"")
  message(FATAL_ERROR "the back key must pause the level and only the leave question's yes leave it: ${out}")
endif()
