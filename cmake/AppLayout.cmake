# Helpers that lay the build out as the CAD program is installed: one application folder per host
# interface version, the host's libraries beside the executable, the plug-ins and the printer
# maker's modules in drv/.

function(orvan_app_dir version out)
    set(${out} ${CMAKE_BINARY_DIR}/app${version} PARENT_SCOPE)
endfunction()

# orvan_app_library(<base> [VERSIONED] [SUFFIX <ext>] SOURCES ... [LINKS <base>...]
#                   [PUBLIC_LIBS ...])
#
# Builds the sources once and links them into one shared object per host version, named the way
# the plug-in asks for it: "<base><version>.dll" when VERSIONED (heidi14.dll), "<base>.dll"
# otherwise (AdImaging.dll); SUFFIX replaces ".dll" (winspool.drv). The file name is also the SONAME, so readelf on a plug-in shows the
# Windows library names it binds to. Targets are <base>_<version>; LINKS names other bases of the
# same version.
function(orvan_app_library base)
    cmake_parse_arguments(ARG "VERSIONED" "FILE;SUFFIX" "SOURCES;LINKS;PUBLIC_LIBS;INCLUDES" ${ARGN})
    add_library(${base}_obj OBJECT ${ARG_SOURCES})
    target_include_directories(${base}_obj PUBLIC ${ARG_INCLUDES})
    foreach(dep IN LISTS ARG_LINKS)
        target_link_libraries(${base}_obj PUBLIC ${dep}_headers)
    endforeach()
    target_link_libraries(${base}_obj PUBLIC ${ARG_PUBLIC_LIBS})
    add_library(${base}_headers INTERFACE)
    target_include_directories(${base}_headers INTERFACE ${ARG_INCLUDES})
    foreach(dep IN LISTS ARG_LINKS)
        target_link_libraries(${base}_headers INTERFACE ${dep}_headers)
    endforeach()
    if(ARG_FILE)
        set(name ${ARG_FILE})
    else()
        set(name ${base})
    endif()
    if(NOT ARG_SUFFIX)
        set(ARG_SUFFIX .dll)
    endif()
    foreach(v IN LISTS ORVAN_HOST_VERSIONS)
        orvan_app_dir(${v} dir)
        add_library(${base}_${v} SHARED $<TARGET_OBJECTS:${base}_obj>)
        target_link_libraries(${base}_${v} PUBLIC ${base}_headers ${ARG_PUBLIC_LIBS})
        foreach(dep IN LISTS ARG_LINKS)
            target_link_libraries(${base}_${v} PUBLIC ${dep}_${v})
        endforeach()
        if(ARG_VERSIONED)
            set(file ${name}${v})
        else()
            set(file ${name})
        endif()
        set_target_properties(${base}_${v} PROPERTIES
            PREFIX "" SUFFIX ${ARG_SUFFIX} OUTPUT_NAME ${file}
            LIBRARY_OUTPUT_DIRECTORY ${dir}
            BUILD_RPATH "$ORIGIN")
    endforeach()
endfunction()
