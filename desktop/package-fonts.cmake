# Run by cpack on the staged files before it packs them. The Liberation fonts that travel with the program (in
# share/zelvora/fonts) are the very files of the distribution's Liberation package (fonts-liberation on Debian), which
# the Debian package depends on: the package carries links to them in place of second copies, and the fonts'
# licence is that package's own. A copy installed with `cmake --install` keeps its own copies, and so does a package
# made where no package holds the fonts.
if(NOT CPACK_ZELVORA_FONT_PACKAGE)
  return()
endif()
foreach(staged IN ITEMS "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
  if(IS_DIRECTORY "${staged}/share/zelvora/fonts")
    set(fonts "${staged}/share/zelvora/fonts")
    break()
  endif()
endforeach()
if(NOT fonts)
  return()
endif()
# /usr/share/zelvora/fonts/X -> /usr/share/fonts/...: a link relative to its own folder, as Debian wants.
foreach(system IN LISTS CPACK_ZELVORA_SYSTEM_FONTS)
  get_filename_component(name "${system}" NAME)
  if(NOT EXISTS "${fonts}/${name}")
    message(FATAL_ERROR "${name} was not installed into ${fonts}")
  endif()
  file(REMOVE "${fonts}/${name}")
  file(RELATIVE_PATH target "/usr/share/zelvora/fonts" "${system}")
  file(CREATE_LINK "${target}" "${fonts}/${name}" SYMBOLIC)
endforeach()
if(EXISTS "${fonts}/copyright")
  file(REMOVE "${fonts}/copyright")
  file(RELATIVE_PATH target "/usr/share/zelvora/fonts" "${CPACK_ZELVORA_SYSTEM_LICENCE}")
  file(CREATE_LINK "${target}" "${fonts}/copyright" SYMBOLIC)
endif()
