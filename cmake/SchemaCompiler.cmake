# Runs the schema compiler on the project's XML Schema files at build time.
#
# qs_compile_schema(<schema relative to the source root>) adds one target that
# compiles the schema, once per build, into the value and body classes of its
# types, which go into the library (their headers into its public headers).
# It installs the schema and those it imports under the same relative paths,
# so that their imports still resolve. It must be called from the directory
# that defines the library, since the generating rule belongs there.
#
# What it records for other parts of the build, as global properties:
# QS_SCHEMAS (the schemas compiled), QS_SCHEMA_FILES (every schema file read,
# imports included, absolute) and QS_SCHEMA_TARGETS (the compiling targets).

set(QS_SCHEMAC ${PROJECT_SOURCE_DIR}/tools/schemac/schemac.py)
file(GLOB QS_SCHEMAC_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/schemac/*.py)
set(QS_SCHEMA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/qscoreschemas/schemas)
# The compiler decides which files a schema gives: a change of it reconfigures.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QS_SCHEMAC_SOURCES})

# Runs a generator's command at configure time and sets <result> to the lines
# it prints; <what> names the run in the error, should it fail.
function(qs_generator_lines result what)
    execute_process(COMMAND ${ARGN}
        OUTPUT_VARIABLE lines ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what}:\n${errors}")
    endif()
    string(REGEX REPLACE "\n$" "" lines "${lines}")
    string(REPLACE "\n" ";" lines "${lines}")
    set(${result} ${lines} PARENT_SCOPE)
endfunction()

function(qs_compile_schema schema)
    # -B: the compiler's modules leave no __pycache__ in the source tree.
    set(command ${Python3_EXECUTABLE} -B ${QS_SCHEMAC} --source-root ${PROJECT_SOURCE_DIR} --output ${QS_GENERATED_DIR})
    qs_generator_lines(outputs "Schema ${schema} cannot be compiled" ${command} --list ${schema})
    qs_generator_lines(schemas_read "Schema ${schema} cannot be compiled" ${command} --depends ${schema})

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
        COMMAND ${command} ${schema}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${schemas_read} ${QS_SCHEMAC_SOURCES}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "Compiling schema ${schema}"
        VERBATIM)
    # The only target that runs the compiler on this schema; every user of its
    # files depends on it.
    add_custom_target(qs_schema_${ident} DEPENDS ${stamp})
    add_dependencies(qscoreschemas qs_schema_${ident})

    set(library_headers ${outputs})
    set(library_sources ${outputs})
    list(FILTER library_headers EXCLUDE REGEX "\\.cpp$")
    list(FILTER library_sources INCLUDE REGEX "\\.cpp$")
    target_sources(qscoreschemas PRIVATE ${library_sources}
        PUBLIC FILE_SET generated_headers FILES ${library_headers})

    set_property(GLOBAL APPEND PROPERTY QS_SCHEMA_TARGETS qs_schema_${ident})
    set_property(GLOBAL APPEND PROPERTY QS_SCHEMAS ${schema})

    get_property(known GLOBAL PROPERTY QS_SCHEMA_FILES)
    foreach(file IN LISTS schemas_read)
        if(NOT file IN_LIST known)
            file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${file})
            get_filename_component(relative_folder ${relative} DIRECTORY)
            install(FILES ${file} DESTINATION ${QS_SCHEMA_INSTALL_DIR}/${relative_folder} COMPONENT Development)
            set_property(GLOBAL APPEND PROPERTY QS_SCHEMA_FILES ${file})
        endif()
    endforeach()
endfunction()
