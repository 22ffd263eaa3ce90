option(BOWLINE_WERROR "Treat warnings in the project's own code as errors" OFF)

add_library(bowline_options INTERFACE)
# Third-party headers come in as system includes (stb through STB_INCLUDE_DIR, the rest from /usr/include),
# so these warnings speak about our code only.
target_compile_options(bowline_options INTERFACE -Wall -Wextra -Wshadow)
if(BOWLINE_WERROR)
    target_compile_options(bowline_options INTERFACE -Werror)
endif()
if(BOWLINE_OPTIMIZE_DEV AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(bowline_options INTERFACE -O1)
endif()
if(BOWLINE_SANITIZE)
    # float-cast-overflow is not part of "undefined": a float turned into an integer it does not fit (a
    # pixel, a sample index, a NaN) is undefined behaviour all the same.
    target_compile_options(bowline_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
                                                     -fno-omit-frame-pointer
                                                     -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(bowline_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC's flow analysis misreads AddressSanitizer's instrumentation and reports libstdc++'s own
        # std::regex as "may be used uninitialized"; the dev build still checks our code for it.
        target_compile_options(bowline_options INTERFACE -Wno-maybe-uninitialized)
    endif()
endif()
# GCC 12's optimiser reports -Wrestrict and -Wstringop-overflow inside libstdc++'s own std::string code
# (GCC bug 105329 and its kin): false alarms about the library, not about our code, and only at -O2 and above.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(bowline_options INTERFACE -Wno-restrict
                                                     $<$<NOT:$<CONFIG:Debug>>:-Wno-stringop-overflow>)
endif()
