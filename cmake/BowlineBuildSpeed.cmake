# How the build is kept fast: a compiler cache when one is installed, lld when it is installed, unity builds,
# and two shared precompiled headers (one for the libraries and programs, one for the tests) that every
# target reuses instead of compiling its own.

option(BOWLINE_UNITY "Compile each library and test program as a few large translation units" ON)
set(BOWLINE_UNITY_BATCH 12 CACHE STRING "Source files joined into one unity translation unit")
option(BOWLINE_PCH "Use the shared precompiled headers" ON)

# ccache keeps its cache in the user's home (~/.cache/ccache), outside the clone, so a fresh clone on the
# same machine starts warm. A launcher given on the command line or in the environment wins.
find_program(BOWLINE_CCACHE ccache)
if(BOWLINE_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER AND NOT DEFINED ENV{CMAKE_CXX_COMPILER_LAUNCHER})
    # The precompiled headers are cached only when ccache may ignore their macros and time stamps.
    set(launcher ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${BOWLINE_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# lld links the test programs several times faster than the default linker.
find_program(BOWLINE_LLD ld.lld)
if(BOWLINE_LLD AND NOT EMSCRIPTEN)
    target_link_options(bowline_options INTERFACE -fuse-ld=lld)
endif()

if(BOWLINE_UNITY)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${BOWLINE_UNITY_BATCH})
    # In a unity build every source is #included, so GCC takes a test fixture kept in a source file's
    # anonymous namespace for one declared in a header and warns about the test classes derived from it.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(bowline_options INTERFACE -Wno-subobject-linkage)
    endif()
endif()

# The headers nearly every file pulls in: the standard library's common parts, glm through the engine's
# math, and the engine core's object model. The host targets carry no definitions of their own, so any target
# of the same build (whose definitions are a superset) can reuse the compiled header.
set(BOWLINE_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <string> <string_view>
    <vector> <glm/glm.hpp> <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp>
    [["engine/core/Behaviour.h"]] [["engine/core/Log.h"]])

function(bowline_pch_hosts)
    if(NOT BOWLINE_PCH)
        return()
    endif()
    # SDL's flags define _REENTRANT, which the C library's headers read; a compiled header is refused where
    # that differs, so every target of the build defines it (the game is threaded through SDL anyway).
    target_compile_definitions(bowline_options INTERFACE _REENTRANT)
    file(WRITE ${CMAKE_BINARY_DIR}/pch/host.cpp "// Compiles the shared precompiled header.\n")
    add_library(bowline_pch_library OBJECT ${CMAKE_BINARY_DIR}/pch/host.cpp)
    target_link_libraries(bowline_pch_library PRIVATE bowline_options glm::glm)
    target_precompile_headers(bowline_pch_library PRIVATE ${BOWLINE_PCH_HEADERS})
    set_target_properties(bowline_pch_library PROPERTIES UNITY_BUILD OFF)

    add_library(bowline_pch_test OBJECT ${CMAKE_BINARY_DIR}/pch/host.cpp)
    target_link_libraries(bowline_pch_test PRIVATE bowline_options glm::glm GTest::gtest GTest::gmock)
    target_precompile_headers(bowline_pch_test PRIVATE ${BOWLINE_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
    set_target_properties(bowline_pch_test PROPERTIES UNITY_BUILD OFF)
endfunction()

# bowline_use_pch(<target> LIBRARY|TEST): the target compiles against one of the shared headers.
function(bowline_use_pch target kind)
    if(NOT BOWLINE_PCH)
        return()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        return()
    endif()
    if(kind STREQUAL "TEST")
        target_precompile_headers(${target} REUSE_FROM bowline_pch_test)
    else()
        target_precompile_headers(${target} REUSE_FROM bowline_pch_library)
    endif()
endfunction()
