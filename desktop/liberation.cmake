# Where the distribution's own Liberation package keeps the fonts that travel with the program (Sans, Serif and Mono,
# each regular, bold, italic and bold italic) and their licence: Debian and Ubuntu (fonts-liberation), Fedora
# (liberation-sans-fonts, liberation-serif-fonts and liberation-mono-fonts, the licence in liberation-fonts-common)
# and Arch (ttf-liberation). Not whichever version fontconfig would prefer: a second Liberation beside it (Debian's
# fonts-liberation2) is not taken.
#
# In a CMake script, after include():
#   zelvora_find_liberation(<root> <fonts variable> <licence variable>)
# sets the first variable to the twelve font files and the second to the licence, looked for under <root> ("" for the
# system itself). A folder named in ZELVORA_LIBERATION_DIR holds all three families; ZELVORA_LIBERATION_LICENCE names
# the licence. What is not found stops the configuration with a message that names both variables.
# From the command line, `cmake -DROOT=<folder> -P liberation.cmake` prints the files found, one a line.

function(zelvora_find_liberation root fonts_variable licence_variable)
  string(CONCAT hint "install the distribution's Liberation package (Debian and Ubuntu: fonts-liberation, which "
                "scripts/setup.sh installs. Fedora: liberation-sans-fonts, liberation-serif-fonts and "
                "liberation-mono-fonts. Arch: ttf-liberation), or name the folder of the fonts in "
                "ZELVORA_LIBERATION_DIR and their licence in ZELVORA_LIBERATION_LICENCE")
  set(fonts)
  foreach(family Sans Serif Mono)
    string(TOLOWER ${family} lower)
    if(ZELVORA_LIBERATION_DIR)
      set(folders "${ZELVORA_LIBERATION_DIR}")
    else()
      set(folders "${root}/usr/share/fonts/truetype/liberation" "${root}/usr/share/fonts/liberation-${lower}-fonts"
                  "${root}/usr/share/fonts/liberation-${lower}" "${root}/usr/share/fonts/liberation")
    endif()
    set(folder "")
    foreach(candidate IN LISTS folders)
      if(EXISTS "${candidate}/Liberation${family}-Regular.ttf")
        set(folder "${candidate}")
        break()
      endif()
    endforeach()
    if(folder STREQUAL "")
      list(JOIN folders ", " looked)
      message(FATAL_ERROR "The Liberation fonts were not found (Liberation${family}-Regular.ttf in ${looked}): ${hint}")
    endif()
    foreach(face Regular Bold Italic BoldItalic)
      if(NOT EXISTS "${folder}/Liberation${family}-${face}.ttf")
        message(FATAL_ERROR "${folder}/Liberation${family}-${face}.ttf is missing: ${hint}")
      endif()
      list(APPEND fonts "${folder}/Liberation${family}-${face}.ttf")
    endforeach()
  endforeach()

  if(ZELVORA_LIBERATION_LICENCE)
    set(licences "${ZELVORA_LIBERATION_LICENCE}")
  else()
    set(licences "${root}/usr/share/doc/fonts-liberation/copyright"
                 "${root}/usr/share/licenses/liberation-fonts-common/LICENSE"
                 "${root}/usr/share/licenses/ttf-liberation/LICENSE" "${root}/usr/share/licenses/ttf-liberation/OFL.txt")
  endif()
  set(licence "")
  foreach(candidate IN LISTS licences)
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      set(licence "${candidate}")
      break()
    endif()
  endforeach()
  if(licence STREQUAL "")
    list(JOIN licences ", " looked)
    message(FATAL_ERROR "The licence of the Liberation fonts was not found (${looked}): ${hint}")
  endif()
  set(${fonts_variable} "${fonts}" PARENT_SCOPE)
  set(${licence_variable} "${licence}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED ROOT)
  zelvora_find_liberation("${ROOT}" fonts licence)
  list(APPEND fonts "${licence}")
  list(JOIN fonts "\n" found)
  message("${found}")
endif()
