# A floor's sources reach their own floor and the ones below it, never the one
# above: a probe compiled with a target's include directories finds a header
# of its floor on its first line and fails, not finding it, on the second,
# a header of the floor above.
#   -DCXX=compiler -DINCLUDES=dir|dir|... -DIMPLICIT=the compiler's own dirs|...
#   -DREACHES=header -DABOVE=header -DWORK=scratch folder
string(REPLACE "|" ";" includes "${INCLUDES}")
# As in the build's own compile lines: the compiler's own folders named again
# would come before its C++ headers' and break their #include_next.
string(REPLACE "|" ";" implicit "${IMPLICIT}")
list(REMOVE_ITEM includes ${implicit})
list(REMOVE_DUPLICATES includes)
list(TRANSFORM includes PREPEND "-I")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/probe.cpp "#include \"${REACHES}\"\n#include \"${ABOVE}\"\n")
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${includes} ${WORK}/probe.cpp
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "${ABOVE} is found beside ${REACHES}: the floor sees the one above it")
endif()
# gcc says "No such file or directory", clang "file not found".
if(NOT err MATCHES "probe\\.cpp:2:[0-9]+: fatal error: [^\n]*(No such file or directory|file not found)")
  message(FATAL_ERROR "the probe (${REACHES}, then ${ABOVE}) failed otherwise than on its second line:\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
