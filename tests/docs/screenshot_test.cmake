# scripts/screenshot.sh draws the README's picture with the headless game: it
# must run from a build and write a 540 x 960 PNG.
#   -DSCRIPT=scripts/screenshot.sh -DBUILD=folder of the quillmere program -DWORK=scratch folder
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND bash ${SCRIPT} ${BUILD} ${WORK}/shot.png RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/shot.png)
  message(FATAL_ERROR "scripts/screenshot.sh failed (${status}): ${out}${err}")
endif()
# The PNG signature, then the header chunk: width and height, four bytes each.
file(READ ${WORK}/shot.png head LIMIT 24 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a0000000d494844520000021c000003c0")
  message(FATAL_ERROR "the screenshot must be a 540 x 960 PNG: ${head}")
endif()
file(REMOVE_RECURSE ${WORK})
