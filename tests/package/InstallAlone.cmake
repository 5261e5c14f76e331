# Builds and installs the library as a user would who wants only it: the
# project configured on its own with no build type and without the tests'
# and benchmarks' tools, here with an absolute include folder, as layouts
# that keep headers apart have it. Then builds and runs the consumer against
# what was installed, through the CMake package and through pkg-config. Run
# with cmake -P and these definitions, and those that Consumers.cmake reads:
#
#   SOURCE_DIR  the project's sources     JOBS  the number of parallel build jobs

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/Consumers.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
set(build ${WORK_DIR}/build)
set(prefix ${WORK_DIR}/prefix)
# Absolute, though below the prefix: CMake refuses an installed include
# folder inside the source tree, where this test's folder is, unless the
# prefix holds it.
set(include_dir ${prefix}/headers/qscoreschemas)
set(schema_dir ${prefix}/share/qscoreschemas/schemas)

run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build}
    -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DQS_BUILD_TESTS=OFF -DQS_BUILD_BENCHMARKS=OFF -DQS_BUILD_EXAMPLE=OFF
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_pugixml=ON
    -DCMAKE_INSTALL_PREFIX=${prefix}
    -DCMAKE_INSTALL_INCLUDEDIR=${prefix}/headers)

file(STRINGS ${build}/CMakeCache.txt cache REGEX "^CMAKE_(BUILD_TYPE|INSTALL_LIBDIR):")
# A single-configuration generator given no build type builds optimised.
if(NOT GENERATOR MATCHES "Multi-Config|Visual Studio|Xcode" AND NOT "CMAKE_BUILD_TYPE:STRING=Release" IN_LIST cache)
    message(FATAL_ERROR "Configured alone with no build type, the project has: ${cache}")
endif()
list(FILTER cache INCLUDE REGEX "^CMAKE_INSTALL_LIBDIR:")
string(REGEX REPLACE "^[^=]*=" "" libdir "${cache}")

run(${CMAKE_COMMAND} --build ${build} --parallel ${JOBS} --config Release)
run(${CMAKE_COMMAND} --install ${build} --config Release)

if(NOT EXISTS ${include_dir}/runtime/Version.hpp OR EXISTS ${prefix}/include)
    message(FATAL_ERROR "The headers are not in the absolute include folder ${include_dir} alone")
endif()

set(all_headers_source ${WORK_DIR}/AllHeaders.cpp)
write_all_headers_source(${include_dir} ${all_headers_source})
check_cmake_consumer(${prefix} ${schema_dir} ${all_headers_source} with-cmake)
check_pkg_config_consumer(${prefix} ${schema_dir} ${prefix}/${libdir}/pkgconfig ${all_headers_source} with-pkg-config)
