#ifndef QUILLSTONE_RUNTIME_EXPORT_HPP
#define QUILLSTONE_RUNTIME_EXPORT_HPP

// Everything the library offers is exported through this one macro; all other
// symbols stay hidden so that the library's interface is exactly its classes.
#if defined(_WIN32)
#  if defined(QSCORESCHEMAS_BUILDING)
#    define QSCORESCHEMAS_EXPORT __declspec(dllexport)
#  else
#    define QSCORESCHEMAS_EXPORT __declspec(dllimport)
#  endif
#else
#  define QSCORESCHEMAS_EXPORT __attribute__((visibility("default")))
#endif

// For the explicit instantiation definitions of exported templates. GCC, for
// Linux and for Windows alike, takes the visibility or dllexport from the
// exported `extern template` declaration, and for Windows rejects it on the
// definition; other Windows compilers need dllexport on the definition itself.
#if defined(_WIN32) && !defined(__GNUC__)
#  define QSCORESCHEMAS_INSTANTIATION_EXPORT QSCORESCHEMAS_EXPORT
#else
#  define QSCORESCHEMAS_INSTANTIATION_EXPORT
#endif

// For the members of the handle template. GCC for Windows exports only the
// members of an exported class that are not inline, while a caller of an
// imported instantiation takes every member that it does not inline (all of
// them, unoptimised) from the DLL. There the members are defined out of line;
// elsewhere they stay inline, for callers to inline.
#if defined(_WIN32) && defined(__GNUC__)
#  define QSCORESCHEMAS_HANDLE_MEMBER
#else
#  define QSCORESCHEMAS_HANDLE_MEMBER inline
#endif

#endif
