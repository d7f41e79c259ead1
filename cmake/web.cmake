# The browser build, configured with `emcmake cmake` (see `make web`): the SDL2 libraries that
# tools/web-deps.sh built from Debian's sources, the resources a native build generated (the
# generators are build-time programs, run natively), and the page in www/: our own index.html
# beside zandrimo.js, zandrimo.wasm and zandrimo.data.
set(ZANDRIMO_WEB_PREFIX "" CACHE PATH "Where tools/web-deps.sh installed the libraries")
set(ZANDRIMO_WEB_SHARE "" CACHE PATH "A native build's share/zandrimo folder (resources, tour.scn)")
set(ZANDRIMO_WEB_FONT "" CACHE FILEPATH "The font file packed with the page")
foreach(_var ZANDRIMO_WEB_PREFIX ZANDRIMO_WEB_SHARE ZANDRIMO_WEB_FONT)
  if(NOT EXISTS "${${_var}}")
    message(FATAL_ERROR "${_var} is not set or missing ('${${_var}}'); build through `make web`")
  endif()
endforeach()

# Nothing here generates art or runs tests: those are the native build's.
set(ZANDRIMO_ASSETS OFF)
set(ZANDRIMO_BENCH OFF)
set(ZANDRIMO_OTHER_PLATFORM_SOURCES ${ZANDRIMO_DESKTOP_ONLY_SOURCES})

# Debian's emscripten finds its acorn in the system's node modules, at every link.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

set(_lib ${ZANDRIMO_WEB_PREFIX}/lib)
target_include_directories(zandrimo_sdl INTERFACE ${ZANDRIMO_WEB_PREFIX}/include ${ZANDRIMO_WEB_PREFIX}/include/SDL2)
target_link_libraries(zandrimo_sdl INTERFACE ${_lib}/libSDL2_mixer.a ${_lib}/libSDL2_ttf.a ${_lib}/libharfbuzz.a ${_lib}/libfreetype.a
                                             ${_lib}/libSDL2_image.a ${_lib}/libSDL2.a)
target_include_directories(zandrimo_gif INTERFACE ${ZANDRIMO_WEB_PREFIX}/include)
target_link_libraries(zandrimo_gif INTERFACE ${_lib}/libgif.a ${_lib}/libimagequant.a)

# The JSON library is headers only: a copy of the system's, so no host header reaches emcc.
find_path(_json_include nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${_json_include}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/host-headers)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CMAKE_BINARY_DIR}/host-headers)

function(zandrimo_web_page target)
  set(www ${CMAKE_BINARY_DIR}/www)
  set(web ${CMAKE_SOURCE_DIR}/engine/platform/web)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${www} SUFFIX ".js")
  # SDL 2.26 calls these from its JavaScript; this emscripten does not pull them in by itself.
  # (In a file: a '$' does not survive the make files' quoting.)
  file(WRITE ${CMAKE_BINARY_DIR}/library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  # Laid out as installed, so the game finds its resources beside its binary as on the desktop.
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
    -sEXIT_RUNTIME=1 -sEXPORTED_RUNTIME_METHODS=FS,ccall -lidbfs.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json
    "SHELL:--pre-js ${web}/browser_pre.js"
    "SHELL:--preload-file ${ZANDRIMO_WEB_SHARE}/resources@/share/zandrimo/resources"
    "SHELL:--preload-file ${ZANDRIMO_WEB_SHARE}/tour.scn@/share/zandrimo/tour.scn"
    "SHELL:--preload-file ${ZANDRIMO_WEB_FONT}@/share/zandrimo/fonts/game.ttf"
    "SHELL:--exclude-file *.stamp")
  # The data is packed at link time: link again when the page's inputs change.
  file(GLOB_RECURSE _stamps ${ZANDRIMO_WEB_SHARE}/resources/.*.stamp)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/browser_pre.js ${_stamps})
  configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${www}/index.html COPYONLY)
  configure_file(${ZANDRIMO_WEB_FONT} ${www}/game.ttf COPYONLY)
  configure_file(${ZANDRIMO_WEB_SHARE}/resources/UI/app_icon.png ${www}/icon.png COPYONLY)
endfunction()
