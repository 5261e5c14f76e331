# What `cmake --install` puts in place: the library, its public headers below
# include/qscoreschemas/, the schemas below share/qscoreschemas/schemas/, a
# CMake package and a pkg-config file. The layout's folders may be relative to
# the prefix, which can then be chosen when installing (--prefix) and the tree
# moved afterwards, or absolute.

include(CMakePackageConfigHelpers)

# Installs each of <files> at its path below <base>, below <destination>.
function(qs_install_below base destination)
    foreach(file IN LISTS ARGN)
        cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${base} OUTPUT_VARIABLE relative)
        cmake_path(GET relative PARENT_PATH folder)
        install(FILES ${file} DESTINATION ${destination}/${folder} COMPONENT Development)
    endforeach()
endfunction()

# Everything below in a block of its own, so that its variables stay here.
block()
    set(QS_INCLUDE_INSTALL_DIR ${CMAKE_INSTALL_INCLUDEDIR}/qscoreschemas)
    set(QS_PACKAGE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QuillstoneCoreSchemas)
    set(QS_PKG_CONFIG_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
    set(QS_SCHEMA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/qscoreschemas/schemas)

    # What a consumer needs besides the library depends on its kind: a shared
    # library carries its private dependencies, a static one leaves them to be
    # linked by the consumer, who must then find them.
    get_target_property(QS_LIBRARY_TYPE qscoreschemas TYPE)
    if(QS_LIBRARY_TYPE STREQUAL "STATIC_LIBRARY")
        set(QS_CONSUMER_PACKAGES ${QS_PRIVATE_PACKAGES})
        list(JOIN QS_PRIVATE_PKG_CONFIG_MODULES " " QS_PC_REQUIRES_PRIVATE)
    else()
        set(QS_CONSUMER_PACKAGES "")
        set(QS_PC_REQUIRES_PRIVATE "")
    endif()

    install(TARGETS qscoreschemas EXPORT QuillstoneCoreSchemasTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
        INCLUDES DESTINATION ${QS_INCLUDE_INSTALL_DIR})

    # The public headers. They are installed as files, not as the target's file
    # sets: CMake 3.25 exports a file set's absolute destination after the
    # importing prefix ("${_IMPORT_PREFIX}//usr/include/..."), so that an absolute
    # include folder would give consumers paths that do not exist. INCLUDES
    # DESTINATION gives them the include path, absolute or not, instead.
    get_target_property(headers qscoreschemas HEADER_SET)
    qs_install_below(${PROJECT_SOURCE_DIR} ${QS_INCLUDE_INSTALL_DIR} ${headers})
    get_target_property(headers qscoreschemas HEADER_SET_generated_headers)
    qs_install_below(${QS_GENERATED_DIR} ${QS_INCLUDE_INSTALL_DIR} ${headers})

    # Every schema compiled, and those it imports, so that their imports still
    # resolve.
    get_property(schemas GLOBAL PROPERTY QS_SCHEMA_FILES)
    qs_install_below(${PROJECT_SOURCE_DIR} ${QS_SCHEMA_INSTALL_DIR} ${schemas})

    install(EXPORT QuillstoneCoreSchemasTargets
        NAMESPACE QuillstoneCoreSchemas::
        DESTINATION ${QS_PACKAGE_INSTALL_DIR}
        COMPONENT Development)

    configure_package_config_file(cmake/QuillstoneCoreSchemasConfig.cmake.in
        ${PROJECT_BINARY_DIR}/QuillstoneCoreSchemasConfig.cmake
        INSTALL_DESTINATION ${QS_PACKAGE_INSTALL_DIR}
        PATH_VARS QS_SCHEMA_INSTALL_DIR)
    write_basic_package_version_file(${PROJECT_BINARY_DIR}/QuillstoneCoreSchemasConfigVersion.cmake
        COMPATIBILITY SameMajorVersion)
    install(FILES
        ${PROJECT_BINARY_DIR}/QuillstoneCoreSchemasConfig.cmake
        ${PROJECT_BINARY_DIR}/QuillstoneCoreSchemasConfigVersion.cmake
        DESTINATION ${QS_PACKAGE_INSTALL_DIR}
        COMPONENT Development)

    # pkg-config: the folders as the layout names them, below ${prefix} when
    # relative. The prefix itself is known only when installing (--prefix), so
    # the file is written then, into the build folder, and installed from there.
    foreach(dir IN ITEMS LIBDIR INCLUDEDIR DATADIR)
        if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
            set(QS_PC_${dir} "${CMAKE_INSTALL_${dir}}")
        else()
            set(QS_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
        endif()
    endforeach()
    # The way back up from the file's own folder to the prefix.
    if(IS_ABSOLUTE "${QS_PKG_CONFIG_INSTALL_DIR}")
        set(QS_PC_UP_TO_PREFIX "")
    else()
        file(RELATIVE_PATH QS_PC_UP_TO_PREFIX /root/${QS_PKG_CONFIG_INSTALL_DIR} /root)
        string(REGEX REPLACE "/$" "" QS_PC_UP_TO_PREFIX "${QS_PC_UP_TO_PREFIX}")
    endif()
    set(QS_PC_TEMPLATE ${PROJECT_SOURCE_DIR}/cmake/qscoreschemas.pc.in)
    set(QS_PC_FILE ${PROJECT_BINARY_DIR}/pkgconfig/qscoreschemas.pc)

    set(code "")
    foreach(variable IN ITEMS PROJECT_VERSION QS_PC_LIBDIR QS_PC_INCLUDEDIR QS_PC_DATADIR QS_PC_REQUIRES_PRIVATE
                              QS_PC_UP_TO_PREFIX QS_PC_TEMPLATE QS_PC_FILE)
        string(APPEND code "set(${variable} [==[${${variable}}]==])\n")
    endforeach()
    string(APPEND code [=[
    # pkg-config leaves its own system folders out of the flags it prints
    # (-L/usr/lib/<multiarch>, -I/usr/include) only when they are spelled as
    # such: below the system prefixes, which nobody moves, the prefix is written
    # as it is. Anywhere else the file finds the prefix from its own folder, so
    # that the installed tree can be moved.
    string(REGEX REPLACE "/+$" "" QS_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
    if(NOT QS_PC_PREFIX MATCHES "^(/usr(/local)?)?$" AND NOT QS_PC_UP_TO_PREFIX STREQUAL "")
        set(QS_PC_PREFIX "\${pcfiledir}/${QS_PC_UP_TO_PREFIX}")
    endif()
    configure_file(${QS_PC_TEMPLATE} ${QS_PC_FILE} @ONLY)
    ]=])
    install(CODE "${code}" COMPONENT Development)
    install(FILES ${QS_PC_FILE} DESTINATION ${QS_PKG_CONFIG_INSTALL_DIR} COMPONENT Development)
endblock()
