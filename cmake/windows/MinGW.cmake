# The toolchain for building the 64-bit Windows plug-ins on Debian.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

# The -posix compilers are the ones that have std::thread and std::mutex.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The compiler's run-time libraries are linked in, so that only system DLLs are imported.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)

# JUCE is source code, so the build machine's copy serves.
file(GLOB installed_juce /usr/lib/*/cmake/JUCE-*)
set(JUCE_DIR "${installed_juce}" CACHE PATH "The folder of JUCEConfig.cmake")
