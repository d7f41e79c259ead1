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
