# The player's progress through the real program: level 1 is won by its
# recorded solution on data folders a player or a hostile user may leave.
#   -DQUILLMERE=program -DLEVELS=assets/levelData -DWORK=scratch folder
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${LEVELS}/solutions/level001.args options LIMIT_COUNT 1)
separate_arguments(options UNIX_COMMAND "${options}")

# Wins level 1 with these leading arguments (a data folder, or none);
# sets <prefix>_status, _result (the result page's state line) and _err.
function(win_level_one prefix)
  execute_process(
    COMMAND ${ARGN} --headless ${options} --level 1 --script ${LEVELS}/solutions/level001.txt
    WORKING_DIRECTORY ${WORK}/cwd RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  string(REGEX MATCH "{[^\n]*\"scene\":\"result\"[^\n]*}" result "${out}")
  if(NOT status EQUAL 0 OR NOT result MATCHES "\"result\":\"won\"")
    message(FATAL_ERROR "level 1 was not won (${status}): ${err}")
  endif()
  set(${prefix}_result "${result}" PARENT_SCOPE)
  set(${prefix}_err "${err}" PARENT_SCOPE)
endfunction()
file(MAKE_DIRECTORY ${WORK}/cwd)

# Neither XDG_DATA_HOME nor HOME: one message, play goes on, nothing written
# anywhere (before, the game wrote /settings.json).
set(root_file_before FALSE)
if(EXISTS /settings.json)
  set(root_file_before TRUE)
endif()
win_level_one(nohome ${CMAKE_COMMAND} -E env --unset=HOME --unset=XDG_DATA_HOME ${QUILLMERE})
if(NOT root_file_before AND EXISTS /settings.json)
  file(REMOVE /settings.json)
  message(FATAL_ERROR "without HOME the game wrote /settings.json")
endif()
string(REGEX MATCHALL "no data folder" said "${nohome_err}")
list(LENGTH said times)
if(NOT times EQUAL 1 OR NOT nohome_err MATCHES "HOME")
  message(FATAL_ERROR "without HOME the game must say once that progress stays in memory: ${nohome_err}")
endif()
file(GLOB made ${WORK}/cwd/*)
if(made)
  message(FATAL_ERROR "without HOME the game wrote into the working folder: ${made}")
endif()

# A player's file with one bad value and a win whose unlock was never saved:
# the good keys load, and level 3's stars open level 4.
set(zeros "")
foreach(i RANGE 4 360)
  string(APPEND zeros ",0")
endforeach()
file(WRITE ${WORK}/damaged/settings.json
  "{\n    \"BestScores\": \"9000,8000,7000${zeros}\",\n    \"StarValues\": \"3,3,2${zeros}\",\n"
  "    \"unlockedLevels\": 3000000000\n}\n")
win_level_one(damaged ${QUILLMERE} --data-dir ${WORK}/damaged)
if(NOT damaged_result MATCHES "\"unlocked\":4," OR NOT damaged_result MATCHES "\"stars\":3")
  message(FATAL_ERROR "the damaged file's good keys must load: ${damaged_result}")
endif()
if(EXISTS ${WORK}/damaged/settings.json.corrupt)
  message(FATAL_ERROR "one bad value must not set the whole file aside")
endif()
file(READ ${WORK}/damaged/settings.json saved)
if(NOT saved MATCHES "\"StarValues\": \"3,3,2,0" OR NOT saved MATCHES "\"BestScores\": \"9200,8000,7000,0"
   OR NOT saved MATCHES "\"unlockedLevels\": 4\n")
  message(FATAL_ERROR "the win must be saved onto the damaged file's progress: ${saved}")
endif()

# Numbers beyond any range are valid JSON too: each reads as its key's
# default, with one warning, and the rest of the progress loads.
file(WRITE ${WORK}/huge/settings.json
  "{\n    \"BestScores\": \"9000,8000,7000${zeros}\",\n    \"StarValues\": \"3,3,2${zeros}\",\n"
  "    \"unlockedLevels\": 1e400,\n    \"zoom\": -1e999\n}\n")
win_level_one(huge ${QUILLMERE} --data-dir ${WORK}/huge)
if(NOT huge_result MATCHES "\"unlocked\":4," OR EXISTS ${WORK}/huge/settings.json.corrupt)
  message(FATAL_ERROR "numbers out of range must not set the progress aside: ${huge_result}")
endif()
string(REGEX MATCHALL "defaults" said "${huge_err}")
list(LENGTH said times)
if(NOT times EQUAL 1 OR NOT huge_err MATCHES "'unlockedLevels', 'zoom'")
  message(FATAL_ERROR "one warning must name both keys: ${huge_err}")
endif()
file(READ ${WORK}/huge/settings.json saved)
if(NOT saved MATCHES "\"BestScores\": \"9200,8000,7000,0" OR NOT saved MATCHES "\"unlockedLevels\": 4,\n"
   OR NOT saved MATCHES "\"zoom\": -1e999\n")
  message(FATAL_ERROR "the win must be saved with the unused key kept as written: ${saved}")
endif()

# Another program holds the lock. The game never waits for it during play;
# at the end it waits a while, saying so, then saves the win...
file(MAKE_DIRECTORY ${WORK}/locked)
set(lock ${WORK}/locked/settings.json.lock)
win_level_one(waited sh -c "flock \"$0\" sleep 2 & sleep 0.5 && exec \"$@\"" ${lock} ${QUILLMERE} --data-dir ${WORK}/locked)
file(READ ${WORK}/locked/settings.json saved)
if(NOT waited_err MATCHES "waiting" OR NOT saved MATCHES "\"unlockedLevels\": 2\n")
  message(FATAL_ERROR "the end of the run must wait for the lock and save the win: ${waited_err}")
endif()
# ... or, when the lock stays held, says the win is lost and fails.
file(REMOVE ${WORK}/locked/settings.json)
execute_process(
  COMMAND flock ${lock} ${QUILLMERE} --data-dir ${WORK}/locked --headless ${options}
          --level 1 --script ${LEVELS}/solutions/level001.txt
  WORKING_DIRECTORY ${WORK}/cwd RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(status EQUAL 0 OR NOT out MATCHES "\"result\":\"won\"" OR NOT err MATCHES "waiting" OR NOT err MATCHES "lost"
   OR EXISTS ${WORK}/locked/settings.json)
  message(FATAL_ERROR "a win that could not be saved must fail the run (${status}): ${err}")
endif()

# A settings file the player made read-only is read, played on in memory
# and left as it was, with one message.
file(WRITE ${WORK}/readonly/settings.json "{\n    \"unlockedLevels\": 7\n}\n")
execute_process(COMMAND chmod 0444 ${WORK}/readonly/settings.json)
win_level_one(readonly ${QUILLMERE} --data-dir ${WORK}/readonly)
file(READ ${WORK}/readonly/settings.json saved)
execute_process(COMMAND stat -c %a ${WORK}/readonly/settings.json OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCHALL "read-only" said "${readonly_err}")
list(LENGTH said times)
if(NOT readonly_result MATCHES "\"unlocked\":7," OR NOT times EQUAL 1 OR NOT mode STREQUAL "444"
   OR NOT saved STREQUAL "{\n    \"unlockedLevels\": 7\n}\n")
  message(FATAL_ERROR "a read-only file must stay as it is (${mode}): ${readonly_err}")
endif()

# A link at the old fixed temporary name is never written through.
file(MAKE_DIRECTORY ${WORK}/linked)
file(WRITE ${WORK}/victim "precious")
file(CREATE_LINK ${WORK}/victim ${WORK}/linked/settings.json.tmp SYMBOLIC)
win_level_one(linked ${QUILLMERE} --data-dir ${WORK}/linked)
file(READ ${WORK}/victim victim)
file(READ ${WORK}/linked/settings.json saved)
if(NOT victim STREQUAL "precious" OR NOT saved MATCHES "\"unlockedLevels\": 2\n")
  message(FATAL_ERROR "the save must go to settings.json, never through a link: ${victim}")
endif()

# A level played from a file stands in for its level only for that play: the
# result page shows the win, the player's stored progress never takes it.
file(MAKE_DIRECTORY ${WORK}/outside)
set(own "{\n    \"BestScores\": \"100,0,0${zeros}\",\n    \"StarValues\": \"1,0,0${zeros}\",\n    \"unlockedLevels\": 2\n}\n")
file(WRITE ${WORK}/outside/settings.json "${own}")
execute_process(
  COMMAND ${QUILLMERE} --headless ${options} --level-file ${LEVELS}/levelData1.json --data-dir ${WORK}/outside
          --script ${LEVELS}/solutions/level001.txt
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
string(REGEX MATCH "{[^\n]*\"scene\":\"result\"[^\n]*}" result "${out}")
if(NOT status EQUAL 0 OR NOT result MATCHES "\"result\":\"won\"" OR NOT result MATCHES "\"stars\":3")
  message(FATAL_ERROR "level 1 from its file was not won (${status}): ${err}")
endif()
file(READ ${WORK}/outside/settings.json saved)
if(NOT saved STREQUAL own)
  message(FATAL_ERROR "a win of a level file must not be saved: ${saved}")
endif()
