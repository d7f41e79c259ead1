# The desktop files' contents, shared by the configure step (desktop.cmake), the install step
# (the menu entry is written when the install runs) and the install test. Run as a script with
# -DZANDRIMO_METAINFO_OUT=FILE [-DZANDRIMO_SCREENSHOT_URL=https://...] it writes the metainfo.
set(ZANDRIMO_APP_ID org.zandrimo.Zandrimo)
set(ZANDRIMO_DESKTOP_SOURCE ${CMAKE_CURRENT_LIST_DIR}/../app/desktop)
# The tour's pictures that go to software centres: file name in the tour, then the caption.
set(ZANDRIMO_SCREENSHOTS
    "01-intro|The home screen"
    "13-mouth-mirrored|Building a creature from the parts of others"
    "20-dance|The creature dancing"
    "23-garden|The garden"
    "32-gallery|The gallery of kept creatures")

# The desktop entry's Exec line for a program path, quoted and escaped as desktop entries want
# it: the path in double quotes when it holds a character the launcher would split or expand
# (inside them \ " ` $ take a backslash), % doubled, and then every backslash doubled once more
# because the value is itself an escaped string. A path with a control character cannot be
# written at all.
function(zandrimo_desktop_exec path out)
  foreach(code RANGE 1 31)
    string(ASCII ${code} control)
    string(FIND "${path}" "${control}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "the game's path has a control character, which a desktop entry cannot hold: ${path}")
    endif()
  endforeach()
  set(arg "${path}")
  if(arg MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" arg "${arg}")
    set(arg "\"${arg}\"")
  endif()
  string(REPLACE "%" "%%" arg "${arg}")
  string(REPLACE "\\" "\\\\" arg "${arg}")
  set(${out} "${arg}" PARENT_SCOPE)
endfunction()

# Writes the entry for a game installed at PREFIX/BINDIR/zandrimo into DIR (at install time the
# prefix is the one being installed to, so the menu starts the game even where that bin folder
# is not on PATH).
function(zandrimo_write_desktop_entry template dir prefix bindir)
  if(NOT IS_ABSOLUTE "${prefix}")
    get_filename_component(prefix "${prefix}" ABSOLUTE)
  endif()
  zandrimo_desktop_exec("${prefix}/${bindir}/zandrimo" ZANDRIMO_DESKTOP_EXEC)
  configure_file("${template}" "${dir}/${ZANDRIMO_APP_ID}.desktop" @ONLY)
endfunction()

# The metainfo, listing the screenshots at URL (an https:// folder) when there is one: a metainfo
# file may name screenshots only by a web address.
function(zandrimo_write_metainfo out url)
  set(ZANDRIMO_METAINFO_SCREENSHOTS "")
  if(url)
    if(NOT url MATCHES "^https://[^] <>&\"'\\[]+$")
      message(FATAL_ERROR "the screenshots' address must be https:// without spaces or markup characters: ${url}")
    endif()
    string(REGEX REPLACE "/+$" "" url "${url}")
    set(type default)
    string(APPEND ZANDRIMO_METAINFO_SCREENSHOTS "  <screenshots>\n")
    foreach(shot ${ZANDRIMO_SCREENSHOTS})
      string(REPLACE "|" ";" shot "${shot}")
      list(GET shot 0 file)
      list(GET shot 1 caption)
      string(APPEND ZANDRIMO_METAINFO_SCREENSHOTS
             "    <screenshot type=\"${type}\">\n"
             "      <caption>${caption}</caption>\n"
             "      <image>${url}/${file}.png</image>\n"
             "    </screenshot>\n")
      set(type extra)
    endforeach()
    string(APPEND ZANDRIMO_METAINFO_SCREENSHOTS "  </screenshots>\n")
  endif()
  configure_file(${ZANDRIMO_DESKTOP_SOURCE}/${ZANDRIMO_APP_ID}.metainfo.xml.in "${out}" @ONLY)
endfunction()

if(DEFINED ZANDRIMO_METAINFO_OUT)
  zandrimo_write_metainfo("${ZANDRIMO_METAINFO_OUT}" "${ZANDRIMO_SCREENSHOT_URL}")
endif()
