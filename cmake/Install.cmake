# Installation under a prefix, as a user installs the host application: each application folder
# whole (hdiplot, the host's libraries, drv/ with the plug-ins, the printer maker's modules and the
# language folders with the resource modules and capability files) under lib/orvan-lw80r62k/,
# hdiplot and hdiplot15 in bin/ as relative links to the version-14 and version-15 executables,
# the examples, a man page and bash completion. Nothing installed names the build: every library
# path is relative to $ORIGIN and the compilers are told to write source and build paths
# relative, so the installed tree works wherever it is moved. `make package` makes a Debian
# package of the same tree.

include(GNUInstallDirs)

set(ORVAN_PACKAGE_NAME orvan-lw80r62k)
if(PROJECT_VERSION)
    set(ORVAN_PACKAGE_VERSION ${PROJECT_VERSION})
else()
    # The driver module's file version (resources/driver.rc.in).
    set(ORVAN_PACKAGE_VERSION 1.00)
endif()
# One folder whatever the library folder of the system: the application folders hold executables.
set(ORVAN_INSTALL_APPDIR lib/${ORVAN_PACKAGE_NAME})
set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${ORVAN_PACKAGE_NAME})

# The libraries an application folder's files find beside them or one folder up (drv/) are
# found through $ORIGIN in the build tree too, so that the folder installs as it was built.
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/
                    # The assembler's own units (the sanitizers' constructors) name the folder
                    # the compiler ran in.
                    -Wa,--debug-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -Wa,--debug-prefix-map=${PROJECT_BINARY_DIR}=build)

foreach(v IN LISTS ORVAN_HOST_VERSIONS)
    orvan_app_dir(${v} dir)
    install(DIRECTORY ${dir}/ DESTINATION ${ORVAN_INSTALL_APPDIR}/app${v} USE_SOURCE_PERMISSIONS)
endforeach()

# bin/hdiplot plays the version-14 host, bin/hdiplot15 the version-15 one.
foreach(link IN ITEMS "hdiplot:14" "hdiplot15:15")
    string(REPLACE ":" ";" parts "${link}")
    list(GET parts 0 name)
    list(GET parts 1 version)
    file(RELATIVE_PATH target /${CMAKE_INSTALL_BINDIR}
         /${ORVAN_INSTALL_APPDIR}/app${version}/hdiplot)
    install(CODE "
        set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${name}\")
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(CREATE_LINK ${target} \"\${link}\" SYMBOLIC)
        message(STATUS \"Installing: \${link} -> ${target}\")")
endforeach()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/hostapp/cli/share/hdiplot.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME hdiplot)

# The man page, made by help2man from what the version-14 hdiplot prints for --help and
# --version.
find_program(ORVAN_HELP2MAN help2man)
if(ORVAN_HELP2MAN)
    orvan_app_dir(14 app14)
    set(man ${PROJECT_BINARY_DIR}/man/hdiplot.1)
    add_custom_command(OUTPUT ${man}
        COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${ORVAN_HELP2MAN} -DPROGRAM=${app14}/hdiplot
                -DVERSION=${ORVAN_PACKAGE_VERSION} -DOUTPUT=${man}
                -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
        DEPENDS hdiplot_14 ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
        COMMENT "Making the man page hdiplot.1 with help2man")
    add_custom_target(hdiplot_man ALL DEPENDS ${man})
    install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
    message(WARNING "help2man (Debian's help2man) is missing: no man page is made")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ORVAN_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${ORVAN_PACKAGE_VERSION})
set(CPACK_PACKAGE_CONTACT "ORVAN LW80R62K driver team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "ORVAN LW80R62K raster driver plug-in with the hdiplot host application")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE i386)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The system libraries the application folders bind to; the host's libraries come with them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libcairo2, libfontconfig1, libfreetype6, libpng16-16, zlib1g, liblz4-1, libdxflib3, libelf1, fonts-dejavu-core, fonts-liberation2, fonts-nanum")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "ghostscript, snmpd")
include(CPack)
