# Configures a project that adds the library with add_subdirectory, with the
# test and benchmark tools out of reach, and generates one schema's classes:
# the library alone must configure, its generated files must stay below its
# own build folder, and the parent's choices (no build type) stay its own.
# Configured again with the library's install rules off, the parent's
# install puts its own file in place and nothing of the library. Run with
# cmake -P and these definitions:
#
#   SOURCE_DIR  the project's sources     WORK_DIR  a folder this test owns
#   GENERATOR, CXX_COMPILER               for the parent's build
#   TOOLCHAIN                             the toolchain's options, if any

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)

file(REMOVE_RECURSE ${WORK_DIR})

# configure_parent(<build folder> <option>...)
function(configure_parent build)
    run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/parent -B ${build}
        -G ${GENERATOR}
        -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
        ${TOOLCHAIN}
        -DQS_SOURCE_DIR=${SOURCE_DIR}
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
        -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
        -DCMAKE_DISABLE_FIND_PACKAGE_pugixml=ON
        ${ARGN})
endfunction()

set(build ${WORK_DIR}/build)
configure_parent(${build})

file(STRINGS ${build}/CMakeCache.txt cache REGEX "^(QS_BUILD_[A-Z]+|QS_INSTALL|QS_XSDCXX|CMAKE_BUILD_TYPE):")
foreach(entry IN ITEMS QS_BUILD_TESTS:BOOL=OFF QS_BUILD_BENCHMARKS:BOOL=OFF QS_BUILD_EXAMPLE:BOOL=OFF
                       QS_INSTALL:BOOL=ON)
    if(NOT entry IN_LIST cache)
        message(FATAL_ERROR "Expected ${entry} as a subproject; the cache has: ${cache}")
    endif()
endforeach()
if(cache MATCHES "QS_XSDCXX")
    message(FATAL_ERROR "The benchmarks' tool was looked for: ${cache}")
endif()
if(cache MATCHES "CMAKE_BUILD_TYPE:STRING=[^;]")
    message(FATAL_ERROR "The library set the parent's build type: ${cache}")
endif()

run(${CMAKE_COMMAND} --build ${build} --target qs_schema_base)
if(NOT EXISTS ${build}/third_party/qscoreschemas/generated/base/ModelObject.hpp)
    message(FATAL_ERROR "The generated classes are not below the library's own build folder")
endif()
file(GLOB_RECURSE stray ${build}/generated/*)
if(stray)
    message(FATAL_ERROR "Generated files in the parent's build folder: ${stray}")
endif()

# Nothing is built: an install rule of the library would find its files
# missing, or put headers and schemas in place.
set(quiet_build ${WORK_DIR}/build-without-install)
configure_parent(${quiet_build} -DQS_INSTALL=OFF)
set(prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} --install ${quiet_build} --prefix ${prefix})
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
if(NOT installed STREQUAL "share/qscoreschemas_parent/CMakeLists.txt")
    message(FATAL_ERROR "With QS_INSTALL off the parent installs more than its own file: ${installed}")
endif()
