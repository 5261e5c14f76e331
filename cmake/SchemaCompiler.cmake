# Runs the schema compiler on the project's XML Schema files at build time.
#
# qs_compile_schema(<schema relative to the source root>) adds one target that
# compiles the schema, once per build, into the value and body classes of its
# types, which go into the library (their headers into its public headers).
# It must be called from the directory that defines the library, since the
# generating rule belongs there.
#
# What it records for other parts of the build, as global properties:
# QS_SCHEMAS (the schemas compiled), QS_SCHEMA_FILES (every schema file read,
# imports included, absolute) and QS_SCHEMA_TARGETS (the compiling targets).

set(QS_SCHEMAC ${PROJECT_SOURCE_DIR}/tools/schemac/schemac.py)
file(GLOB QS_SCHEMAC_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/schemac/*.py)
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

# Runs a generator at build time, through one target, <target>, that every
# user of its files depends on; sets <target>_SOURCES and <target>_HEADERS to
# the files it writes, which it lists at configure time (--list). The
# generator leaves files whose text did not change untouched, so that only
# what changed recompiles; the stamp records the run.
#
#     qs_generated_files(<target> WHAT <error text> COMMENT <progress text>
#         STAMP <file> COMMAND <generator command>... INPUTS <schemas>...
#         DEPENDS <files>...)
function(qs_generated_files target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "WHAT;COMMENT;STAMP" "COMMAND;INPUTS;DEPENDS")
    qs_generator_lines(outputs "${arg_WHAT}" ${arg_COMMAND} --list ${arg_INPUTS})
    add_custom_command(OUTPUT ${arg_STAMP}
        BYPRODUCTS ${outputs}
        COMMAND ${arg_COMMAND} ${arg_INPUTS}
        COMMAND ${CMAKE_COMMAND} -E touch ${arg_STAMP}
        DEPENDS ${arg_DEPENDS}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "${arg_COMMENT}"
        VERBATIM)
    add_custom_target(${target} DEPENDS ${arg_STAMP})

    set(sources ${outputs})
    set(headers ${outputs})
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(FILTER headers EXCLUDE REGEX "\\.cpp$")
    set(${target}_SOURCES ${sources} PARENT_SCOPE)
    set(${target}_HEADERS ${headers} PARENT_SCOPE)
endfunction()

function(qs_compile_schema schema)
    # -B: the compiler's modules leave no __pycache__ in the source tree.
    set(command ${Python3_EXECUTABLE} -B ${QS_SCHEMAC} --source-root ${PROJECT_SOURCE_DIR} --output ${QS_GENERATED_DIR})
    qs_generator_lines(schemas_read "Schema ${schema} cannot be compiled" ${command} --depends ${schema})

    # The set of generated files follows the types the schema declares: a
    # change of it, or of one it imports, reconfigures.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${schemas_read})

    get_filename_component(folder ${schema} DIRECTORY)
    string(REPLACE "/" "_" ident ${folder})

    # The only target that runs the compiler on this schema.
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/schema-stamps)
    qs_generated_files(qs_schema_${ident}
        WHAT "Schema ${schema} cannot be compiled"
        COMMENT "Compiling schema ${schema}"
        STAMP ${PROJECT_BINARY_DIR}/schema-stamps/${ident}.stamp
        COMMAND ${command} INPUTS ${schema}
        DEPENDS ${schemas_read} ${QS_SCHEMAC_SOURCES})
    add_dependencies(qscoreschemas qs_schema_${ident})
    target_sources(qscoreschemas PRIVATE ${qs_schema_${ident}_SOURCES}
        PRIVATE FILE_SET generated_headers FILES ${qs_schema_${ident}_HEADERS})

    set_property(GLOBAL APPEND PROPERTY QS_SCHEMA_TARGETS qs_schema_${ident})
    set_property(GLOBAL APPEND PROPERTY QS_SCHEMAS ${schema})

    get_property(known GLOBAL PROPERTY QS_SCHEMA_FILES)
    foreach(file IN LISTS schemas_read)
        if(NOT file IN_LIST known)
            set_property(GLOBAL APPEND PROPERTY QS_SCHEMA_FILES ${file})
        endif()
    endforeach()
endfunction()
