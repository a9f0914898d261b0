# Run by CPack on the staged files, before it packs them: strips the program as Debian's own
# tools do (no .comment or .note section), and stamps every file with SOURCE_DATE_EPOCH, when
# it is set, so that two packages of the same commit are the same bytes.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
if(NOT IS_DIRECTORY "${root}")
  message(FATAL_ERROR "prepare-package: no staging folder (${root})")
endif()

file(GLOB_RECURSE programs "${root}/usr/bin/*")
foreach(program IN LISTS programs)
  execute_process(
    COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded "${program}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND find "${root}" -depth -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
    COMMAND_ERROR_IS_FATAL ANY)
endif()
