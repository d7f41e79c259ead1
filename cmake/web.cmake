# The browser build, configured with `emcmake cmake` (see `make web`): the SDL2 libraries that
# tools/web-deps.sh built from Debian's sources, the resources a native build generated (the
# generators are build-time programs, run natively), and the page in www/: our own index.html
# beside zandrimo.js and zandrimo.wasm, the data in packages (tools/web-pack.py, as
# web/packages.txt plans them), the app's manifest and icons, and the service worker that keeps
# it all for offline visits.
set(ZANDRIMO_WEB_PREFIX "" CACHE PATH "Where tools/web-deps.sh installed the libraries")
set(ZANDRIMO_WEB_SHARE "" CACHE PATH "A native build's share/zandrimo folder (resources, tour.scn)")
set(ZANDRIMO_WEB_FONT "" CACHE FILEPATH "The font file packed with the page")
set(ZANDRIMO_WEB_ART "" CACHE FILEPATH "A native build's zandrimo-art (draws the page's icons)")
foreach(_var ZANDRIMO_WEB_PREFIX ZANDRIMO_WEB_SHARE ZANDRIMO_WEB_FONT ZANDRIMO_WEB_ART)
  if(NOT EXISTS "${${_var}}")
    message(FATAL_ERROR "${_var} is not set or missing ('${${_var}}'); build through `make web`")
  endif()
endforeach()

# Small: every file at -Oz with link-time optimisation (the link then runs wasm-opt at -Oz too).
string(APPEND CMAKE_C_FLAGS_RELEASE " -Oz -flto")
string(APPEND CMAKE_CXX_FLAGS_RELEASE " -Oz -flto")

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
  # Laid out as installed, so the game finds its resources beside its binary as on the desktop:
  # the page writes the packages' files into /share/zandrimo as they come.
  target_link_options(${target} PRIVATE
    -Oz -flto
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
    -sEXIT_RUNTIME=1 -sEXPORTED_RUNTIME_METHODS=FS,ccall,addRunDependency,removeRunDependency -lidbfs.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json
    "SHELL:--pre-js ${web}/browser_pre.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/browser_pre.js)

  # The data: packed again whenever the generators ran (their stamps) or the plan changed.
  file(GLOB_RECURSE _stamps ${ZANDRIMO_WEB_SHARE}/resources/.*.stamp)
  set(_pack ${CMAKE_SOURCE_DIR}/tools/web-pack.py)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packages.stamp
    COMMAND python3 ${_pack} data --share ${ZANDRIMO_WEB_SHARE} --font ${ZANDRIMO_WEB_FONT}
            --plan ${CMAKE_SOURCE_DIR}/web/packages.txt --cache ${CMAKE_BINARY_DIR}/shrunk --out ${www}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/packages.stamp
    DEPENDS ${_pack} ${CMAKE_SOURCE_DIR}/web/packages.txt ${_stamps} ${ZANDRIMO_WEB_SHARE}/tour.scn
    COMMENT "Packing the page's data")
  add_custom_command(OUTPUT ${www}/icon-192.png ${www}/icon-512.png ${www}/icon-maskable-512.png
    COMMAND ${ZANDRIMO_WEB_ART} --web-icons ${www}
    DEPENDS ${ZANDRIMO_WEB_ART}
    COMMENT "Drawing the page's icons")
  add_custom_target(web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/packages.stamp ${www}/icon-192.png)
  add_dependencies(${target} web_page)
  # The offline copy lists every file of the page: made again after every build (it is rewritten
  # only when one of them changed).
  add_custom_target(web_worker ALL
    COMMAND python3 ${_pack} worker --www ${www} --template ${CMAKE_SOURCE_DIR}/web/sw.js
    COMMENT "Listing the page's files for its service worker")
  add_dependencies(web_worker ${target})

  configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${www}/index.html COPYONLY)
  configure_file(${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${www}/manifest.webmanifest COPYONLY)
  configure_file(${ZANDRIMO_WEB_FONT} ${www}/game.ttf COPYONLY)
endfunction()
