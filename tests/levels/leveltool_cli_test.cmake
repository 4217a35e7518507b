# The level tool from the command line: validate reports and fails on bad
# files, generate writes the same files twice from one seed.
#   -DLEVELTOOL=program -DWORK=scratch folder
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/good ${WORK}/bad)

function(run out_status out_stdout)
  execute_process(COMMAND ${LEVELTOOL} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr
                  TIMEOUT 60)
  set(${out_status} "${status}" PARENT_SCOPE)
  set(${out_stdout} "${stdout}${stderr}" PARENT_SCOPE)
endfunction()

file(WRITE ${WORK}/good/levelData1.json
  "{\"leveltype\":1,\"target\":0,\"move\":20,\"a\":[1,1,2,2,3,3,1,1,2,2,3,1,2,2,3,3,1,1,2,2,3,3]}")
file(WRITE ${WORK}/bad/levelData1.json "{\"leveltype\":1,\"target\":0,\"move\":20,\"a\":[1,1,2]}")
file(WRITE ${WORK}/bad/levelData2.json "{\"leveltype\":3,\"target\":0,\"move\":20,\"a\":[1,1,2,2,3,3,1,1,2,2,3,1,2,2,3]}")

run(status out validate ${WORK}/good)
if(NOT status EQUAL 0 OR NOT out MATCHES "1 level files, 0 with errors")
  message(FATAL_ERROR "a sound level must validate (${status}): ${out}")
endif()
run(status out validate ${WORK}/bad)
if(NOT status EQUAL 1 OR NOT out MATCHES "levelData1.json: error: .*rows of 11" OR NOT out MATCHES "levelData2.json: error: .*anchor")
  message(FATAL_ERROR "bad levels must fail validation with messages naming them (${status}): ${out}")
endif()
run(status out validate)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "validate without files is a usage error (${status}): ${out}")
endif()

run(status out generate --levels 55-66 --seed 5 --out ${WORK}/first)
run(status2 out2 generate --levels 55-66 --seed 5 --out ${WORK}/second)
if(NOT status EQUAL 0 OR NOT status2 EQUAL 0)
  message(FATAL_ERROR "generate failed: ${out} ${out2}")
endif()
foreach(level RANGE 55 66)
  file(READ ${WORK}/first/levelData${level}.json a)
  file(READ ${WORK}/second/levelData${level}.json b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "level ${level} differs between two runs with one seed")
  endif()
endforeach()
run(status out validate ${WORK}/first)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "generated levels must validate: ${out}")
endif()
file(REMOVE_RECURSE ${WORK})
