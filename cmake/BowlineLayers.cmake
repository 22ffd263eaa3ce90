# The layering rules, written out for cmake/CheckLayers.cmake, and the test that runs it.
#
# Every module made by bowline_module() is one folder. The rules come from the modules' DEPS:
#   - an engine module includes headers of the engine modules it depends on, directly or through others,
#     and never anything of game/, app/ or tools/;
#   - a module includes a system library's headers (SDL, OpenGL through epoxy, Bullet, FreeType, curl, ENet,
#     pugixml, stb) only when that library is among its own DEPS (or, for stb, its include folders), so the
#     game, which depends on the engine and pugixml, never talks to SDL, OpenGL, Bullet or curl itself;
#   - headers named *Internal.h or *Impl.h, and engine/render/GL.h, belong to their own module.
function(bowline_layering_test name)
    get_property(modules GLOBAL PROPERTY BOWLINE_MODULES)
    set(rules "")
    foreach(module ${modules})
        get_property(folder GLOBAL PROPERTY BOWLINE_MODULE_DIR_${module})
        get_property(deps GLOBAL PROPERTY BOWLINE_MODULE_DEPS_${module})
        # Modules reachable through DEPS, following the engine's aggregate target too.
        set(reachable "")
        set(pending ${deps})
        while(pending)
            list(POP_FRONT pending dep)
            if(dep IN_LIST reachable)
                continue()
            endif()
            list(APPEND reachable ${dep})
            get_property(more GLOBAL PROPERTY BOWLINE_MODULE_DEPS_${dep})
            if(NOT more AND TARGET ${dep})
                get_target_property(type ${dep} TYPE)
                if(type STREQUAL "INTERFACE_LIBRARY" AND NOT dep MATCHES "::")
                    get_target_property(more ${dep} INTERFACE_LINK_LIBRARIES)
                endif()
            endif()
            if(more)
                list(APPEND pending ${more})
            endif()
        endwhile()
        set(below "")
        foreach(dep ${reachable})
            get_property(dep_folder GLOBAL PROPERTY BOWLINE_MODULE_DIR_${dep})
            if(dep_folder)
                list(APPEND below "${dep}=${dep_folder}")
            endif()
        endforeach()
        set(libraries "")
        foreach(dep ${deps})
            if(dep MATCHES "^PkgConfig::(.*)$")
                list(APPEND libraries ${CMAKE_MATCH_1})
            endif()
        endforeach()
        get_target_property(include_dirs ${module} INCLUDE_DIRECTORIES)
        if(include_dirs AND STB_INCLUDE_DIR IN_LIST include_dirs)
            list(APPEND libraries STB)
        endif()
        string(REPLACE ";" "," below "${below}")
        string(REPLACE ";" "," libraries "${libraries}")
        string(APPEND rules "${module}|${folder}|${below}|${libraries}\n")
    endforeach()
    set(rules_file ${CMAKE_BINARY_DIR}/layers.txt)
    file(WRITE ${rules_file} "${rules}")
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DRULES=${rules_file}
                     -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake)
endfunction()

# The check itself, on a small tree that breaks each rule once (tests/layering).
function(bowline_layering_self_test name)
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -DCHECK=${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
                     -P ${CMAKE_SOURCE_DIR}/tests/layering/CheckTheCheck.cmake)
endfunction()
