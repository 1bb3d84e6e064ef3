# help2man on hdiplot: the page comes from its --help and --version. An hdiplot that answers no
# --version (an error, or nothing on standard output) gets its page with the package's version.
execute_process(COMMAND ${PROGRAM} --version RESULT_VARIABLE refused OUTPUT_VARIABLE version
                ERROR_QUIET)
set(version_option)
if(refused OR version STREQUAL "")
    set(version_option --version-string=${VERSION})
endif()
execute_process(COMMAND ${HELP2MAN} --no-info
                        "--name=plays a CAD program's plot subsystem with a Heidi driver plug-in"
                        ${version_option} --output=${OUTPUT} ${PROGRAM}
                RESULT_VARIABLE failed ERROR_VARIABLE reason)
if(failed)
    message(FATAL_ERROR "help2man could not make ${OUTPUT}: ${reason}")
endif()
