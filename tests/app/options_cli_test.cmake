# The options screen played by the headless program on a 540x960 screen:
# volumes set with the sliders by scripted touches are kept for the next
# launch on the same data folder, and the title's sound switch is not.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_script name text out_lines)
  file(WRITE ${WORK}/${name}.txt "${text}")
  execute_process(COMMAND ${QUILLMERE} --headless --size 540x960 --data-dir ${WORK}/data --script ${WORK}/${name}.txt
                  RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name} failed (${status}): ${stderr}")
  endif()
  string(REGEX MATCHALL "{[^\n]*}" lines "${stdout}")
  set(${out_lines} "${lines}" PARENT_SCOPE)
endfunction()

function(expect line pattern what)
  if(NOT line MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: ${line}")
  endif()
endfunction()

# On this screen the title's options button is at (184, 503) and its sound
# switch at (384, 503); a slider's value v lies at x = 184 + 4v, the music
# slider at y 868 and the effects slider at y 728.
set(open_options "seconds 2\ntap 184 503\nseconds 1\n")
run_script(first "${open_options}state\ntap 304 868\ndown 584 728\nmove 400 731\nmove 150 731\nup 150 731\nstate\nkey back\nseconds 1\ntap 384 503\ntap 184 503\nseconds 1\nstate\n" lines)
list(GET lines 0 fresh)
list(GET lines 1 set)
list(GET lines 2 muted)
expect("${fresh}" "\"scene\":\"options\",\"musicVolume\":100,\"effectsVolume\":100,\"soundOn\":1" "full volumes at first")
expect("${set}" "\"musicVolume\":30,\"effectsVolume\":0," "the sliders set the volumes at once")
expect("${muted}" "\"musicVolume\":30,\"effectsVolume\":0,\"soundOn\":0" "the sound switch leaves the volumes")

run_script(second "${open_options}state\n" lines)
list(GET lines 0 relaunched)
expect("${relaunched}" "\"musicVolume\":30,\"effectsVolume\":0,\"soundOn\":1"
       "the volumes are kept, a volume of 0 too, and the sound is on again")
file(READ ${WORK}/data/settings.json kept)
if(NOT kept MATCHES "\"musicVolume\": 30" OR NOT kept MATCHES "\"effectsVolume\": 0")
  message(FATAL_ERROR "the volumes are kept in the settings: ${kept}")
endif()
