# The libraries that only the library's own code uses (expat, Xerces-C, the
# threads library): no installed header includes them, so a program linked to
# the shared library needs neither their headers nor their packages, only their
# run-time libraries.
#
# qs_private_dependency(<CMake package> <imported target> <pkg-config module>)
# finds the package, links the library to its target, and records both names
# for the package files (cmake/Install.cmake), which hand them on to a
# consumer only when the library is static: in QS_PRIVATE_PACKAGES and
# QS_PRIVATE_PKG_CONFIG_MODULES (an empty module name adds none). A macro, so
# that what find_package sets stays in the caller's scope.
macro(qs_private_dependency package target module)
    find_package(${package} REQUIRED)
    target_link_libraries(qscoreschemas PRIVATE ${target})
    list(APPEND QS_PRIVATE_PACKAGES ${package})
    if(NOT "${module}" STREQUAL "")
        list(APPEND QS_PRIVATE_PKG_CONFIG_MODULES ${module})
    endif()
endmacro()
