# Runs one scenario file on a fresh data folder; the test passes when the game exits 0. The game
# speaks English unless LANGUAGE names another language.
if(NOT DEFINED LANGUAGE)
  set(LANGUAGE en)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/out)
execute_process(COMMAND ${GAME} --headless --script ${SCRIPT} --data-dir ${WORK}/data --out ${WORK}/out --seed 7
                        --language ${LANGUAGE}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} exited with ${rc}")
endif()
