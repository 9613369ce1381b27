# Run by cpack on the staged files before it packs them. The Liberation fonts that travel with the program (in
# share/zelvora/fonts) are the very files of the fonts-liberation package, which the Debian package depends on: the
# package carries links to them in place of second copies, and the fonts' licence is theirs in
# /usr/share/doc/fonts-liberation. A copy installed with `cmake --install` keeps its own copies.
foreach(staged IN ITEMS "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
  if(IS_DIRECTORY "${staged}/share/zelvora/fonts")
    set(fonts "${staged}/share/zelvora/fonts")
    break()
  endif()
endforeach()
if(NOT fonts)
  return()
endif()
file(GLOB shipped "${fonts}/*.ttf")
foreach(font IN LISTS shipped)
  get_filename_component(name "${font}" NAME)
  if(NOT EXISTS "${CPACK_ZELVORA_SYSTEM_FONTS}/${name}")
    message(FATAL_ERROR "${name} is not in ${CPACK_ZELVORA_SYSTEM_FONTS}, where fonts-liberation keeps it")
  endif()
  file(REMOVE "${font}")
  # /usr/share/zelvora/fonts/X -> /usr/share/fonts/...: a link relative to its own folder, as Debian wants.
  file(RELATIVE_PATH target "/usr/share/zelvora/fonts" "${CPACK_ZELVORA_SYSTEM_FONTS}/${name}")
  file(CREATE_LINK "${target}" "${font}" SYMBOLIC)
endforeach()
if(EXISTS "${fonts}/copyright")
  file(REMOVE "${fonts}/copyright")
  file(CREATE_LINK "../../doc/fonts-liberation/copyright" "${fonts}/copyright" SYMBOLIC)
endif()
