# The consumer of an installed library (downstream/), built and run as another
# project would: through the CMake package and through pkg-config. Included by
# the test scripts, which define:
#
#   WORK_DIR                                    a folder the test owns
#   GENERATOR, CXX_COMPILER, BUILD_TYPE         for the consumer's build
#   TOOLCHAIN, EMULATOR                         the toolchain's options and the
#                                               program that runs the target's programs, if any
#   BINDIR      the program folder below the prefix
#   EXECUTABLE_SUFFIX                           of the target's programs (.exe on Windows)
#   CXX_FLAGS, LINK_FLAGS                       extra flags (the sanitizers), space-separated
#   PRIVATE_PACKAGES                            the library's private dependencies' CMake packages
#   PKG_CONFIG, XMLLINT                         the tools

include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)

separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS}")
separate_arguments(link_flags UNIX_COMMAND "${LINK_FLAGS}")

# Writes <file>, a source that includes every header below <include_dir>, so
# that each is known to compile from the installed tree alone.
function(write_all_headers_source include_dir file)
    file(GLOB_RECURSE installed RELATIVE ${include_dir} ${include_dir}/*)
    set(text "// Every installed header, so that each is known to compile from the installed tree.\n")
    foreach(header IN LISTS installed)
        string(APPEND text "#include \"${header}\"\n")
    endforeach()
    file(WRITE ${file} "${text}")
endfunction()

# Runs the consumer, then checks that its request validates against the
# schema installed in <schema_dir>.
function(check_consumer prefix schema_dir program label)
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

# Through the CMake package, found by the prefix alone, with <extra_source>
# built in. The packages of the library's private dependencies are made
# unfindable: a consumer of the shared library must not need them.
function(check_cmake_consumer prefix schema_dir extra_source label)
    set(build ${WORK_DIR}/${label})
    set(unfindable "")
    foreach(package IN LISTS PRIVATE_PACKAGES)
        list(APPEND unfindable -DCMAKE_DISABLE_FIND_PACKAGE_${package}=ON)
    endforeach()
    run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/downstream -B ${build}
        -G ${GENERATOR}
        -DCMAKE_PREFIX_PATH=${prefix}
        ${unfindable}
        -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
        ${TOOLCHAIN}
        -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
        "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
        "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}"
        -DQS_EXTRA_SOURCES=${extra_source})
    if(BUILD_TYPE)
        set(config_option --config ${BUILD_TYPE})
    endif()
    run(${CMAKE_COMMAND} --build ${build} ${config_option})
    find_program(${label}_program consumer${EXECUTABLE_SUFFIX} PATHS ${build} ${build}/${BUILD_TYPE}
        NO_DEFAULT_PATH REQUIRED)
    check_consumer(${prefix} ${schema_dir} ${${label}_program} ${label})
endfunction()

# Through pkg-config, with the compiler alone and <extra_source> built in, and
# with nothing on pkg-config's search path but <pkg_config_dir>: the .pc files
# of the library's private dependencies are out of reach, and a consumer of
# the shared library must not need them.
function(check_pkg_config_consumer prefix schema_dir pkg_config_dir extra_source label)
    set(ENV{PKG_CONFIG_LIBDIR} ${pkg_config_dir})
    unset(ENV{PKG_CONFIG_PATH})
    execute_process(COMMAND ${PKG_CONFIG} --cflags --libs qscoreschemas
        RESULT_VARIABLE status OUTPUT_VARIABLE pc_flags ERROR_VARIABLE errors OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "pkg-config does not find qscoreschemas:\n${errors}")
    endif()
    execute_process(COMMAND ${PKG_CONFIG} --variable=libdir qscoreschemas
        OUTPUT_VARIABLE pc_libdir OUTPUT_STRIP_TRAILING_WHITESPACE)
    # The version header must say the version that the .pc file gives.
    execute_process(COMMAND ${PKG_CONFIG} --modversion qscoreschemas
        OUTPUT_VARIABLE pc_version OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT pc_version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
        message(FATAL_ERROR "pkg-config gives the version '${pc_version}', not major.minor.patch")
    endif()
    set(version_definitions -DQS_FOUND_VERSION_MAJOR=${CMAKE_MATCH_1}
        -DQS_FOUND_VERSION_MINOR=${CMAKE_MATCH_2} -DQS_FOUND_VERSION_PATCH=${CMAKE_MATCH_3})
    separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
    set(consumer ${WORK_DIR}/${label}/consumer${EXECUTABLE_SUFFIX})
    file(MAKE_DIRECTORY ${WORK_DIR}/${label})
    run(${CXX_COMPILER} -std=c++17 -Wall -Wextra -Werror ${cxx_flags} ${version_definitions}
        ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/downstream/Consumer.cpp ${extra_source}
        ${pc_flags} ${link_flags} -Wl,-rpath,${pc_libdir} -o ${consumer})
    check_consumer(${prefix} ${schema_dir} ${consumer} ${label})
endfunction()
