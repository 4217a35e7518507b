# scripts/contact-sheet.sh draws docs/way-through.png from the headless game:
# it checks that its taps still reach each screen, and writes one picture of
# twelve 360 x 640 screens, four a row, 12 px apart.
#   -DSCRIPT=scripts/contact-sheet.sh -DBUILD=folder of the quillmere program -DWORK=scratch folder
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND bash ${SCRIPT} ${BUILD} ${WORK}/sheet.png WORKING_DIRECTORY ${SOURCE}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/sheet.png)
  message(FATAL_ERROR "scripts/contact-sheet.sh failed (${status}): ${out}${err}")
endif()
# 4 x 360 + 5 x 12 = 1500 wide, 3 x 640 + 4 x 12 = 1968 high.
file(READ ${WORK}/sheet.png head LIMIT 24 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a0000000d49484452000005dc000007b0")
  message(FATAL_ERROR "the contact sheet must be a 1500 x 1968 PNG: ${head}")
endif()
file(REMOVE_RECURSE ${WORK})
