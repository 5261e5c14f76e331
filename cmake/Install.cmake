# What `cmake --install` puts in place: the library, its public headers below
# include/qscoreschemas/, the schemas (from qs_compile_schema), a CMake package
# and a pkg-config file. Both descriptions find their files relative to where
# they are installed, so that the tree can be installed under any prefix.

include(CMakePackageConfigHelpers)

set(QS_INCLUDE_INSTALL_DIR ${CMAKE_INSTALL_INCLUDEDIR}/qscoreschemas)
set(QS_PACKAGE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QuillstoneCoreSchemas)

install(TARGETS qscoreschemas EXPORT QuillstoneCoreSchemasTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
    FILE_SET HEADERS DESTINATION ${QS_INCLUDE_INSTALL_DIR} COMPONENT Development
    FILE_SET generated_headers DESTINATION ${QS_INCLUDE_INSTALL_DIR} COMPONENT Development
    INCLUDES DESTINATION ${QS_INCLUDE_INSTALL_DIR})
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

# pkg-config: paths relative to the file's own folder, as the CMake package
# has them, unless the layout names absolute folders.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
    set(QS_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
    file(RELATIVE_PATH up /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
    string(REGEX REPLACE "/$" "" up "${up}")
    set(QS_PC_PREFIX "\${pcfiledir}/${up}")
endif()
foreach(dir IN ITEMS LIBDIR INCLUDEDIR DATADIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
        set(QS_PC_${dir} "${CMAKE_INSTALL_${dir}}")
    else()
        set(QS_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
    endif()
endforeach()
configure_file(cmake/qscoreschemas.pc.in ${PROJECT_BINARY_DIR}/qscoreschemas.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qscoreschemas.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    COMPONENT Development)
