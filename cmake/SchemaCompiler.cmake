# Runs the schema compiler on the project's XML Schema files at build time.
#
# qs_compile_schema(<schema relative to the source root>) adds one target that
# compiles the schema, once per build, into all its files: the value and body
# classes, which go into the library (their headers into its public headers),
# and the test catalog, remembered for qs_add_test_catalog(). It installs the
# schema and those it imports under the same relative paths, so that their
# imports still resolve. It must be called from the directory that defines the
# library, since the generating rule belongs there.

set(QS_SCHEMAC ${PROJECT_SOURCE_DIR}/tools/schemac/schemac.py)
file(GLOB QS_SCHEMAC_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/schemac/*.py)
set(QS_SCHEMA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/qscoreschemas/schemas)
# The compiler decides which files a schema gives: a change of it reconfigures.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QS_SCHEMAC_SOURCES})

# Runs the compiler on <schema> with <mode> (--list or --depends) and sets
# <result> to the lines it prints.
function(qs_ask_schema_compiler result mode schema)
    execute_process(
        COMMAND ${Python3_EXECUTABLE} ${QS_SCHEMAC} --source-root ${PROJECT_SOURCE_DIR}
                --output ${QS_GENERATED_DIR} ${mode} ${schema}
        OUTPUT_VARIABLE lines ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "Schema ${schema} cannot be compiled:\n${errors}")
    endif()
    string(REGEX REPLACE "\n$" "" lines "${lines}")
    string(REPLACE "\n" ";" lines "${lines}")
    set(${result} ${lines} PARENT_SCOPE)
endfunction()

function(qs_compile_schema schema)
    qs_ask_schema_compiler(outputs --list ${schema})
    qs_ask_schema_compiler(schemas_read --depends ${schema})

    # The set of generated files follows the types the schema declares: a
    # change of it, or of one it imports, reconfigures.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${schemas_read})

    get_filename_component(folder ${schema} DIRECTORY)
    string(REPLACE "/" "_" ident ${folder})

    # The compiler leaves unchanged files untouched, so that a schema change
    # recompiles only the classes it affects; the stamp records the run.
    set(stamp ${PROJECT_BINARY_DIR}/schema-stamps/${ident}.stamp)
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/schema-stamps)
    add_custom_command(OUTPUT ${stamp}
        BYPRODUCTS ${outputs}
        COMMAND ${Python3_EXECUTABLE} ${QS_SCHEMAC} --source-root ${PROJECT_SOURCE_DIR}
                --output ${QS_GENERATED_DIR} ${schema}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${schemas_read} ${QS_SCHEMAC_SOURCES}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "Compiling schema ${schema}"
        VERBATIM)
    # The only target that runs the compiler on this schema; every user of its
    # files depends on it.
    add_custom_target(qs_schema_${ident} DEPENDS ${stamp})
    add_dependencies(qscoreschemas qs_schema_${ident})

    set(library_headers "")
    set(library_sources "")
    set(catalog_sources "")
    foreach(output IN LISTS outputs)
        file(RELATIVE_PATH relative ${QS_GENERATED_DIR} ${output})
        if(relative MATCHES "^catalog/")
            if(relative MATCHES "\\.cpp$")
                list(APPEND catalog_sources ${output})
            endif()
        elseif(relative MATCHES "\\.cpp$")
            list(APPEND library_sources ${output})
        else()
            list(APPEND library_headers ${output})
        endif()
    endforeach()
    target_sources(qscoreschemas PRIVATE ${library_sources}
        PUBLIC FILE_SET generated_headers FILES ${library_headers})

    set_property(GLOBAL APPEND PROPERTY QS_CATALOG_SOURCES ${catalog_sources})
    set_property(GLOBAL APPEND PROPERTY QS_CATALOG_IDENTS ${ident})
    set_property(GLOBAL APPEND PROPERTY QS_SCHEMA_TARGETS qs_schema_${ident})
    set_property(GLOBAL APPEND PROPERTY QS_SCHEMAS ${schema})

    get_property(installed GLOBAL PROPERTY QS_INSTALLED_SCHEMAS)
    foreach(file IN LISTS schemas_read)
        if(NOT file IN_LIST installed)
            file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${file})
            get_filename_component(relative_folder ${relative} DIRECTORY)
            install(FILES ${file} DESTINATION ${QS_SCHEMA_INSTALL_DIR}/${relative_folder} COMPONENT Development)
            set_property(GLOBAL APPEND PROPERTY QS_INSTALLED_SCHEMAS ${file})
        endif()
    endforeach()
endfunction()

# The catalog of every compiled schema type, for the generic tests.
function(qs_add_test_catalog)
    get_property(sources GLOBAL PROPERTY QS_CATALOG_SOURCES)
    get_property(idents GLOBAL PROPERTY QS_CATALOG_IDENTS)
    get_property(schema_targets GLOBAL PROPERTY QS_SCHEMA_TARGETS)
    set(includes "")
    set(calls "")
    foreach(ident IN LISTS idents)
        string(APPEND includes "#include \"catalog/${ident}Catalog.hpp\"\n")
        string(APPEND calls "    addCatalog_${ident}(entries);\n")
    endforeach()
    set(index ${QS_GENERATED_DIR}/catalog/CatalogIndex.cpp)
    file(CONFIGURE OUTPUT ${index} CONTENT
"// Generated by the build: every schema's catalog.
@includes@
namespace qs_test::catalog {

std::vector<CatalogEntry> allTypes()
{
    std::vector<CatalogEntry> entries;
@calls@    return entries;
}

}  // namespace qs_test::catalog
" @ONLY)
    add_library(qs_test_catalog STATIC ${sources} ${index}
        ${PROJECT_SOURCE_DIR}/tests/support/TypeCatalog.cpp)
    add_dependencies(qs_test_catalog ${schema_targets})
    target_include_directories(qs_test_catalog PUBLIC ${PROJECT_SOURCE_DIR}/tests ${QS_GENERATED_DIR})
    target_link_libraries(qs_test_catalog PUBLIC qscoreschemas)
endfunction()
