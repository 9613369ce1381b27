# Run by cpack on the staged files before it packs them, after package-fonts.cmake: the program, already stripped
# of its symbols, loses the compiler's notes as well (.comment and .note, which Debian's own packages strip), and the
# package carries lintian's overrides: what lintian reports that is meant so, each with its reason
# (desktop/lintian-overrides).
foreach(staged IN ITEMS "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
  if(EXISTS "${staged}/bin/zelvora")
    set(usr "${staged}")
    break()
  endif()
endforeach()
if(NOT usr)
  message(FATAL_ERROR "no bin/zelvora in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
if(NOT CPACK_ZELVORA_OBJCOPY)
  message(FATAL_ERROR "objcopy (binutils) is needed to take the compiler's notes out of the program")
endif()
execute_process(COMMAND "${CPACK_ZELVORA_OBJCOPY}" --remove-section=.comment --remove-section=.note "${usr}/bin/zelvora"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objcopy could not take the notes out of ${usr}/bin/zelvora")
endif()
file(MAKE_DIRECTORY "${usr}/share/lintian/overrides")
file(COPY_FILE "${CPACK_ZELVORA_LINTIAN_OVERRIDES}" "${usr}/share/lintian/overrides/zelvora")
file(CHMOD "${usr}/share/lintian/overrides/zelvora" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
