# Runs one scenario file on a fresh data folder; the test passes when the game exits 0. A folder
# beside the scenario named after it with ".data" (gallery_damaged.data/) is copied into the
# data folder first, for scenarios that start from files a player could have. Pictures go to the
# run's own folder, never to the machine's Pictures. The game speaks English unless LANGUAGE
# names another language.
if(NOT DEFINED LANGUAGE)
  set(LANGUAGE en)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/out ${WORK}/pictures)
get_filename_component(_dir ${SCRIPT} DIRECTORY)
get_filename_component(_name ${SCRIPT} NAME_WE)
if(IS_DIRECTORY ${_dir}/${_name}.data)
  file(COPY ${_dir}/${_name}.data/ DESTINATION ${WORK}/data)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_PICTURES_DIR=${WORK}/pictures
                        ${GAME} --headless --script ${SCRIPT} --data-dir ${WORK}/data --out ${WORK}/out --seed 7
                        --language ${LANGUAGE}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} exited with ${rc}")
endif()
