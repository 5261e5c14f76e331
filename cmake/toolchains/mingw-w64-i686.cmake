# 32-bit Windows, cross-built with mingw-w64 (the POSIX threads variant, whose
# C++ runtime has std::thread and std::mutex), and run under wine.
#
# QS_MINGW_PREFIX names the folder where scripts/build-mingw-dependencies.sh
# installed the Windows builds of the libraries.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(QS_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER ${QS_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QS_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QS_MINGW_TRIPLET}-windres)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QS_MINGW_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${QS_MINGW_TRIPLET} ${QS_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages in the target's folders first; then an install prefix that a
# consumer of the Windows build names in CMAKE_PREFIX_PATH.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Programs of the build (tests, test discovery) run under wine, in a wine
# prefix of the build tree, and find their DLLs in these host folders: the
# compiler's runtime, the libraries' builds and the build's own top folder,
# where the project's DLL is.
set(qs_wine_dll_folders "")
foreach(qs_runtime_dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${qs_runtime_dll}
        OUTPUT_VARIABLE qs_runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${qs_runtime_path}")
        get_filename_component(qs_runtime_folder ${qs_runtime_path} DIRECTORY)
        list(APPEND qs_wine_dll_folders --dlls ${qs_runtime_folder})
    endif()
endforeach()
if(QS_MINGW_PREFIX)
    list(APPEND qs_wine_dll_folders --dlls ${QS_MINGW_PREFIX}/bin)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run-under-wine.sh
    --prefix ${CMAKE_BINARY_DIR}/wine ${qs_wine_dll_folders} --dlls ${CMAKE_BINARY_DIR})
