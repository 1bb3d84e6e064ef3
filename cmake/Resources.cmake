# Module resources: a resource script (platform/win/README.md) is compiled by the resource
# compiler into a C++ source that places the resources in the ELF section ".rsrc", which the
# Windows stand-ins read back from the module file.

# orvan_embed_resources(<target> <script>)
#
# Adds the resources of the script to the target. The source is generated again when the script,
# a file it names (a bitmap) or the compiler changes.
function(orvan_embed_resources target script)
    get_filename_component(script ${script} ABSOLUTE)
    get_filename_component(name ${script} NAME_WE)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources/${name}.rsrc.cpp)
    add_custom_command(
        OUTPUT ${source}
        COMMAND $<TARGET_FILE:win_rc> ${script} ${source} ${source}.d
        DEPENDS ${script} win_rc
        DEPFILE ${source}.d
        COMMENT "Compiling resources ${name} for ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${source})
endfunction()

# orvan_resource_module(<target> <script> OUTPUT_DIRECTORY <dir> OUTPUT_NAME <file name>)
#
# A resource-only module (a language resource DLL): a shared object that holds the section and
# nothing else: no code, no start-up files, no libraries.
function(orvan_resource_module target script)
    cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY;OUTPUT_NAME" "" ${ARGN})
    if(NOT ARG_OUTPUT_DIRECTORY OR NOT ARG_OUTPUT_NAME)
        message(FATAL_ERROR "orvan_resource_module(${target}) needs OUTPUT_DIRECTORY and OUTPUT_NAME")
    endif()
    add_library(${target} SHARED)
    orvan_embed_resources(${target} ${script})
    get_filename_component(name ${script} NAME_WE)
    # Data only: sanitizer instrumentation would add code and a run-time dependency.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_resources/${name}.rsrc.cpp
                                TARGET_DIRECTORY ${target}
                                PROPERTIES COMPILE_OPTIONS "-fno-sanitize=all")
    target_link_options(${target} PRIVATE -nostdlib -Wl,--no-undefined)
    set_target_properties(${target} PROPERTIES
        PREFIX "" SUFFIX "" OUTPUT_NAME ${ARG_OUTPUT_NAME}
        LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY}
        LINKER_LANGUAGE CXX)
endfunction()
