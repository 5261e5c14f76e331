# Installs the built library into a fresh prefix and moves the installed tree
# elsewhere, then builds and runs a small consumer against the moved prefix
# alone, twice: through the CMake package and through pkg-config. Installs it
# once more for the system prefix, into a staging folder, to read what
# pkg-config makes of it there. Run with cmake -P and these definitions, and
# those that Consumers.cmake reads:
#
#   BINARY_DIR  the project's build tree        SOURCE_DIR  the project's sources
#   CONFIG      the configuration to install
#   LIBDIR      the library folder below the prefix
#   NM, OBJDUMP the target's binutils, to list what the library exports

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/Consumers.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(include_dir ${prefix}/include/qscoreschemas)
set(schema_dir ${prefix}/share/qscoreschemas/schemas)

if(CONFIG)
    set(config_option --config ${CONFIG})
endif()
# Installed in one place, used from another: the installed tree finds its own
# files wherever it is moved.
run(${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${WORK_DIR}/installed ${config_option})
file(RENAME ${WORK_DIR}/installed ${prefix})

# Every header of the library is installed: those written by hand and the
# generated ones; nothing of the tests' catalog is.
file(GLOB hand_written RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/runtime/*.hpp ${SOURCE_DIR}/soacommon/*.hpp)
file(GLOB_RECURSE generated RELATIVE ${BINARY_DIR}/generated ${BINARY_DIR}/generated/*.hpp)
foreach(header IN LISTS hand_written generated)
    if(NOT EXISTS ${include_dir}/${header})
        message(FATAL_ERROR "Header not installed: ${header}")
    endif()
endforeach()
file(GLOB_RECURSE catalog_files RELATIVE ${prefix} ${prefix}/*Catalog*)
if(catalog_files)
    message(FATAL_ERROR "The tests' catalog is installed: ${catalog_files}")
endif()
# The stream's own machinery is not: no public header may need it.
if(EXISTS ${include_dir}/soacommon/internal)
    message(FATAL_ERROR "Internal headers installed: ${include_dir}/soacommon/internal")
endif()

# Nor does the library export the reader's inner classes (the tree's storage,
# its names, its attribute tables): no member, virtual table or type
# information of theirs, by its mangled name. (A standard template
# instantiated over one of them is the template's, not theirs.) A DLL's
# exports are in its export table, an ELF library's in its dynamic symbols.
file(GLOB installed_library ${prefix}/${LIBDIR}/libqscoreschemas.so.* ${prefix}/${BINDIR}/*qscoreschemas*.dll)
list(GET installed_library 0 installed_library)
if(installed_library MATCHES "\\.dll$")
    set(export_listing ${OBJDUMP} --private-headers ${installed_library})
else()
    set(export_listing ${NM} --dynamic --defined-only ${installed_library})
endif()
execute_process(COMMAND ${export_listing} RESULT_VARIABLE status OUTPUT_VARIABLE exports ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT exports MATCHES "11XmlDocument")
    message(FATAL_ERROR "Cannot list what ${installed_library} exports: ${errors}")
endif()
foreach(inner IN ITEMS 12XmlNodeArena 12XmlNameTable 19AttributeTableMaker)
    if(exports MATCHES "_Z(N|NK|TV|TI|TS)10Quillstone3Soa6Common3Xml${inner}")
        message(FATAL_ERROR "${installed_library} exports the inner class ${inner}")
    endif()
endforeach()

# ... and each compiles with nothing but the installed tree: one source
# includes them all, built into the consumer.
set(all_headers_source ${WORK_DIR}/AllHeaders.cpp)
write_all_headers_source(${include_dir} ${all_headers_source})

# The schemas keep their relative imports: each still compiles where it is
# installed (xmllint exits with 5 when a schema does not).
file(GLOB_RECURSE schemas ${schema_dir}/*.xsd)
if(NOT schemas)
    message(FATAL_ERROR "No schema installed under ${schema_dir}")
endif()
file(WRITE ${WORK_DIR}/Unrelated.xml "<unrelated/>\n")
foreach(schema IN LISTS schemas)
    execute_process(COMMAND ${XMLLINT} --noout --schema ${schema} ${WORK_DIR}/Unrelated.xml
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE output)
    if(status EQUAL 5)
        message(FATAL_ERROR "Installed schema ${schema} does not compile:\n${output}")
    endif()
endforeach()

check_cmake_consumer(${prefix} ${schema_dir} ${all_headers_source} with-cmake)
check_pkg_config_consumer(${prefix} ${schema_dir} ${prefix}/${LIBDIR}/pkgconfig ${all_headers_source} with-pkg-config)

# Installed for the system prefix (a package's files, staged), the .pc file
# names the system's own folders as pkg-config knows them, which it then
# leaves out: no -L for the library folder, the include folder as it is.
set(staged ${WORK_DIR}/staged)
set(ENV{DESTDIR} ${staged})
run(${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix /usr ${config_option})
unset(ENV{DESTDIR})
set(ENV{PKG_CONFIG_LIBDIR} ${staged}/usr/${LIBDIR}/pkgconfig)
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs qscoreschemas
    RESULT_VARIABLE status OUTPUT_VARIABLE flags ERROR_VARIABLE errors OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR NOT flags STREQUAL "-I/usr/include/qscoreschemas -lqscoreschemas")
    message(FATAL_ERROR "pkg-config on the .pc file installed for /usr gives: ${flags}${errors}")
endif()
