# The driver's three builds from one source tree. They differ only in their texts (language), in
# the host libraries they bind to (host interface version) and in their own file names.

# Compile settings of the plug-in's own code: nothing is visible outside the module but what is
# marked for export.
function(orvan_plugin_code target)
    target_compile_options(${target} PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC heidi_headers plotcfg_headers pm_headers
                          pmutil_headers hcreg_headers kernel32_headers user32_headers
                          version_headers advapi32_headers winspool_headers gdi32_headers
                          comdlg32_headers mfc_headers atil_headers)
endfunction()

# The libraries of the host application folder a plug-in binds to, by base name (the targets are
# <base>_<version>).
set(ORVAN_HOST_LIBRARIES heidi plotcfg pm pmutil hcreg atil kernel32 user32 gdi32 comdlg32 version
    advapi32 winspool mfc)

# The plug-in folders, as object libraries: a module links every object (nothing would pull them
# out of an archive, since the host reaches the module only through its exports).
set(ORVAN_PLUGIN_FOLDERS module definition device draw settings comm)

function(orvan_language_folder language out)
    if(language STREQUAL "fr")
        set(${out} fr-FR PARENT_SCOPE)
    else()
        set(${out} ko-KR PARENT_SCOPE)
    endif()
endfunction()

# Per build: its identity (names and language texts compiled into the module) as a small object
# library, so tests can link the same one.
function(orvan_build_identity name language)
    add_library(identity_${name} OBJECT ${PROJECT_SOURCE_DIR}/module/build_identity.cpp
                ${PROJECT_SOURCE_DIR}/resources/${language}/language_texts.cpp
                ${PROJECT_SOURCE_DIR}/resources/${language}/media_names.cpp)
    orvan_plugin_code(identity_${name})
    target_compile_definitions(identity_${name} PRIVATE ORVAN_BUILD_NAME="${name}"
                               ORVAN_BUILD_LANGUAGE="${language}")
endfunction()

# orvan_plugin(<name> <language fr|ko> <host version>)
function(orvan_plugin name language version)
    # hdiplot --version lists the builds.
    set_property(GLOBAL APPEND PROPERTY ORVAN_PLUGIN_BUILDS
                 "${name} (language ${language}, host interface ${version})")
    orvan_build_identity(${name} ${language})
    orvan_app_dir(${version} app)
    orvan_language_folder(${language} lang_folder)

    add_library(${name} SHARED)
    target_link_libraries(${name} PRIVATE ${ORVAN_PLUGIN_FOLDERS} identity_${name} mfc_module)
    target_link_options(${name} PRIVATE -Wl,--no-as-needed -Wl,--no-undefined
        -Wl,--version-script=${PROJECT_SOURCE_DIR}/module/exports.map)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS
                 ${PROJECT_SOURCE_DIR}/module/exports.map)
    foreach(lib IN LISTS ORVAN_HOST_LIBRARIES)
        target_link_libraries(${name} PRIVATE ${lib}_${version})
    endforeach()
    set_target_properties(${name} PROPERTIES
        PREFIX "" SUFFIX ".hdi" OUTPUT_NAME ${name}
        LIBRARY_OUTPUT_DIRECTORY ${app}/drv
        BUILD_RPATH "$ORIGIN/..")

    set(ORVAN_BUILD_NAME ${name})
    configure_file(${PROJECT_SOURCE_DIR}/resources/driver.rc.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${name}/driver.rc @ONLY)
    orvan_embed_resources(${name} ${CMAKE_CURRENT_BINARY_DIR}/${name}/driver.rc)
    orvan_embed_resources(${name} ${PROJECT_SOURCE_DIR}/resources/${language}/dialogs.rc)

    orvan_resource_module(${name}Res ${PROJECT_SOURCE_DIR}/resources/${language}/messages.rc
                          OUTPUT_DIRECTORY ${app}/drv/${lang_folder}
                          OUTPUT_NAME ${name}Res.dll)
    add_dependencies(${name} ${name}Res)

    configure_file(${PROJECT_SOURCE_DIR}/resources/${language}/ORVAN_LW80R62K.DRC
                   ${app}/drv/${lang_folder}/${name}.DRC COPYONLY)
endfunction()

# orvan_module_standin(<target> <language fr|ko>)
#
# An executable of the plug-in's own code that stands for the driver module (tests, benchmarks):
# it links the code with the version-14 build's identity of the language, carries that build's
# version resource and the module's own resources, its own resource module "<target>Res.dll"
# beside it and its capability file in the language folder, and runs from the version-14
# application folder. Its main starts the module as the loader would.
function(orvan_module_standin target language)
    set(build ORVAN_LW80R62K_${language}18_32_14)
    orvan_language_folder(${language} lang_folder)
    target_link_libraries(${target} PRIVATE ${ORVAN_PLUGIN_FOLDERS} identity_${build} mfc_module)
    foreach(lib IN LISTS ORVAN_HOST_LIBRARIES)
        target_link_libraries(${target} PRIVATE ${lib}_14)
    endforeach()
    target_link_options(${target} PRIVATE -Wl,--no-as-needed)
    orvan_embed_resources(${target} ${PROJECT_BINARY_DIR}/resources/${build}/driver.rc)
    orvan_embed_resources(${target} ${PROJECT_SOURCE_DIR}/resources/${language}/dialogs.rc)
    orvan_resource_module(${target}Res ${PROJECT_SOURCE_DIR}/resources/${language}/messages.rc
                          OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                          OUTPUT_NAME ${target}Res.dll)
    add_dependencies(${target} ${target}Res)
    configure_file(${PROJECT_SOURCE_DIR}/resources/${language}/ORVAN_LW80R62K.DRC
                   ${CMAKE_CURRENT_BINARY_DIR}/${lang_folder}/${target}.DRC COPYONLY)
    orvan_app_dir(14 dir)
    set_target_properties(${target} PROPERTIES BUILD_RPATH "${dir}")
endfunction()
