# Configures a project that adds the library with add_subdirectory, with the
# test and benchmark tools out of reach, and generates one schema's classes:
# the library alone must configure, its generated files must stay below its
# own build folder. Run with cmake -P and these definitions:
#
#   SOURCE_DIR  the project's sources     WORK_DIR  a folder this test owns
#   GENERATOR, CXX_COMPILER               for the parent's build

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
set(build ${WORK_DIR}/build)
run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/parent -B ${build}
    -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DQS_SOURCE_DIR=${SOURCE_DIR}
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_pugixml=ON)

file(STRINGS ${build}/CMakeCache.txt cache REGEX "^(QS_BUILD_[A-Z]+|QS_XSDCXX):")
foreach(entry IN ITEMS QS_BUILD_TESTS:BOOL=OFF QS_BUILD_BENCHMARKS:BOOL=OFF QS_BUILD_EXAMPLE:BOOL=OFF)
    if(NOT entry IN_LIST cache)
        message(FATAL_ERROR "Expected ${entry} as a subproject; the cache has: ${cache}")
    endif()
endforeach()
if(cache MATCHES "QS_XSDCXX")
    message(FATAL_ERROR "The benchmarks' tool was looked for: ${cache}")
endif()

run(${CMAKE_COMMAND} --build ${build} --target qs_schema_base)
if(NOT EXISTS ${build}/third_party/qscoreschemas/generated/base/ModelObject.hpp)
    message(FATAL_ERROR "The generated classes are not below the library's own build folder")
endif()
file(GLOB_RECURSE stray ${build}/generated/*)
if(stray)
    message(FATAL_ERROR "Generated files in the parent's build folder: ${stray}")
endif()
