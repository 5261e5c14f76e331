# Installs the built library into a fresh prefix, then builds and runs a small
# consumer against that prefix alone, twice: through the CMake package and
# through pkg-config. Run with cmake -P and these definitions:
#
#   BINARY_DIR  the project's build tree        SOURCE_DIR  the project's sources
#   WORK_DIR    a folder this test owns         CONFIG      the configuration to install
#   LIBDIR      the library folder below the prefix
#   GENERATOR, CXX_COMPILER, BUILD_TYPE         for the consumer's build
#   TOOLCHAIN, EMULATOR                         the toolchain's options and the
#                                               program that runs the target's programs, if any
#   BINDIR      the program folder below the prefix
#   EXECUTABLE_SUFFIX                           of the target's programs (.exe on Windows)
#   CXX_FLAGS, LINK_FLAGS                       extra flags (the sanitizers), space-separated
#   PKG_CONFIG, XMLLINT                         the tools

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(include_dir ${prefix}/include/qscoreschemas)
set(schema_dir ${prefix}/share/qscoreschemas/schemas)

if(CONFIG)
    set(config_option --config ${CONFIG})
endif()
run(${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${prefix} ${config_option})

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

# ... and each compiles with nothing but the installed tree: one source
# includes them all, built into the consumer.
file(GLOB_RECURSE installed RELATIVE ${include_dir} ${include_dir}/*)
set(all_headers_source ${WORK_DIR}/AllHeaders.cpp)
set(text "// Every installed header, so that each is known to compile from the installed tree.\n")
foreach(header IN LISTS installed)
    string(APPEND text "#include \"${header}\"\n")
endforeach()
file(WRITE ${all_headers_source} "${text}")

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

separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS}")
separate_arguments(link_flags UNIX_COMMAND "${LINK_FLAGS}")

# Runs the consumer, then checks that its request validates against the
# installed schema.
function(check_consumer program label)
    set(request ${WORK_DIR}/${label}-request.xml)
    # A Windows program finds its DLLs beside itself: the installed ones are
    # put there.
    file(GLOB installed_dlls ${prefix}/${BINDIR}/*.dll)
    if(installed_dlls)
        get_filename_component(program_dir ${program} DIRECTORY)
        file(COPY ${installed_dlls} DESTINATION ${program_dir})
    endif()
    run(${EMULATOR} ${program} ${request})
    run(${XMLLINT} --noout --schema ${schema_dir}/datamanagement_2006_03/DataManagement.xsd ${request})
    message(STATUS "${label}: consumer built, run and its request validated")
endfunction()

# Through the CMake package, found by its prefix alone.
set(consumer_build ${WORK_DIR}/with-cmake)
run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/downstream -B ${consumer_build}
    -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    ${TOOLCHAIN}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}"
    -DQS_EXTRA_SOURCES=${all_headers_source})
run(${CMAKE_COMMAND} --build ${consumer_build} ${config_option})
find_program(consumer consumer${EXECUTABLE_SUFFIX} PATHS ${consumer_build} ${consumer_build}/${BUILD_TYPE} NO_DEFAULT_PATH REQUIRED)
check_consumer(${consumer} find_package)

# Through pkg-config, with the compiler alone.
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs qscoreschemas
    RESULT_VARIABLE status OUTPUT_VARIABLE pc_flags ERROR_VARIABLE errors OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${PKG_CONFIG} --variable=libdir qscoreschemas
    OUTPUT_VARIABLE pc_libdir OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "pkg-config does not find qscoreschemas:\n${errors}")
endif()
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
set(consumer ${WORK_DIR}/with-pkg-config/consumer${EXECUTABLE_SUFFIX})
file(MAKE_DIRECTORY ${WORK_DIR}/with-pkg-config)
run(${CXX_COMPILER} -std=c++17 -Wall -Wextra -Werror ${cxx_flags}
    ${CMAKE_CURRENT_LIST_DIR}/downstream/Consumer.cpp ${all_headers_source}
    ${pc_flags} ${link_flags} -Wl,-rpath,${pc_libdir} -o ${consumer})
check_consumer(${consumer} pkg-config)
