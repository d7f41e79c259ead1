# The game on a desktop: a menu entry, software-centre data (AppStream metainfo) and the icon in
# the hicolor theme at the usual sizes, all under one id. They install as the component
# "desktop", with everything else in a plain `cmake --install`.
include(${CMAKE_CURRENT_LIST_DIR}/desktop_files.cmake)
set(ZANDRIMO_ICON_SIZES 48 64 128 256 512)

# Where the tour's pictures are published for software centres (an https:// folder). A metainfo
# file may name screenshots only by a web address; while the game has none, it names none.
set(ZANDRIMO_SCREENSHOT_URL "" CACHE STRING "Web folder holding the software-centre screenshots (empty: list none)")
# The icons, drawn by the art generator at each size into the build tree's own share/icons.
set(_icons)
if(TARGET zandrimo-art)
  foreach(size ${ZANDRIMO_ICON_SIZES})
    set(_icon ${CMAKE_BINARY_DIR}/share/icons/hicolor/${size}x${size}/apps/${ZANDRIMO_APP_ID}.png)
    add_custom_command(OUTPUT ${_icon}
                       COMMAND zandrimo-art --app-icon ${size} ${_icon}
                       DEPENDS zandrimo-art
                       COMMENT "Drawing the ${size} px desktop icon" VERBATIM)
    list(APPEND _icons ${_icon})
  endforeach()
  add_custom_target(desktop_icons ALL DEPENDS ${_icons})
  install(DIRECTORY ${CMAKE_BINARY_DIR}/share/icons DESTINATION share COMPONENT desktop)
else()
  message(STATUS "No art generator in this build: the desktop icons are not installed")
endif()

# The metainfo, with the screenshots when they have a web address.
zandrimo_write_metainfo(${CMAKE_BINARY_DIR}/share/metainfo/${ZANDRIMO_APP_ID}.metainfo.xml "${ZANDRIMO_SCREENSHOT_URL}")
install(FILES ${CMAKE_BINARY_DIR}/share/metainfo/${ZANDRIMO_APP_ID}.metainfo.xml DESTINATION share/metainfo
        COMPONENT desktop)

# The pictures to publish at that address: the tour at a phone's size, the chosen steps renamed.
# Not part of the build: `cmake --build build --target appstream-screenshots`.
set(_shot_dir ${CMAKE_BINARY_DIR}/appstream-screenshots)
set(_copies)
foreach(_shot ${ZANDRIMO_SCREENSHOTS})
  string(REPLACE "|" ";" _shot "${_shot}")
  list(GET _shot 0 _file)
  list(APPEND _copies COMMAND ${CMAKE_COMMAND} -E copy ${_shot_dir}/tour/${_file}.png ${_shot_dir}/${_file}.png)
endforeach()
add_custom_target(appstream-screenshots
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_shot_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_shot_dir}/tour ${_shot_dir}/data ${_shot_dir}/pictures
  COMMAND ${CMAKE_COMMAND} -E env XDG_PICTURES_DIR=${_shot_dir}/pictures LANGUAGE=en
          ${ZANDRIMO_GAME_COMMAND} --headless --script ${CMAKE_SOURCE_DIR}/tests/scenarios/tour.scn
          --data-dir ${_shot_dir}/data --out ${_shot_dir}/tour --seed 1 --screen 720x1280 --language en
  ${_copies}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_shot_dir}/tour ${_shot_dir}/data ${_shot_dir}/pictures
  DEPENDS zandrimo
  COMMENT "Taking the software-centre screenshots into ${_shot_dir}" VERBATIM)

# The menu entry names the game by its absolute path, written when the install runs, so it is
# the prefix installed to (`cmake --install --prefix`, `make install PREFIX=`), not the one
# configured.
install(CODE "
  include(\"${CMAKE_SOURCE_DIR}/cmake/desktop_files.cmake\")
  zandrimo_write_desktop_entry(\"${ZANDRIMO_DESKTOP_SOURCE}/${ZANDRIMO_APP_ID}.desktop.in\"
                               \"${CMAKE_BINARY_DIR}/install-desktop\" \"\${CMAKE_INSTALL_PREFIX}\"
                               \"${ZANDRIMO_INSTALL_BINDIR}\")
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\" TYPE FILE
       FILES \"${CMAKE_BINARY_DIR}/install-desktop/${ZANDRIMO_APP_ID}.desktop\")
  " COMPONENT desktop)

# A manual page made from the game's own --help where help2man is installed.
find_program(ZANDRIMO_HELP2MAN help2man)
if(ZANDRIMO_HELP2MAN)
  set(_man ${CMAKE_BINARY_DIR}/share/man/man6/zandrimo.6)
  add_custom_command(OUTPUT ${_man}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/man/man6
    COMMAND ${ZANDRIMO_HELP2MAN} --no-info --section 6 --include ${CMAKE_SOURCE_DIR}/app/desktop/zandrimo.h2m
            --output ${_man} ${ZANDRIMO_GAME_COMMAND}
    DEPENDS zandrimo ${CMAKE_SOURCE_DIR}/app/desktop/zandrimo.h2m
    COMMENT "Writing the manual page" VERBATIM)
  add_custom_target(manual_page ALL DEPENDS ${_man})
  install(FILES ${_man} DESTINATION share/man/man6 COMPONENT desktop)
else()
  message(STATUS "help2man not found: no manual page")
endif()
