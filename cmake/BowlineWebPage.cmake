# The browser build's program and page: bowline.js and bowline.wasm, the packed files in bowline.data
# (the game's assets and its fonts), and the page from web/, all in the build folder's top level.
add_executable(bowline ${CMAKE_SOURCE_DIR}/app/web/main.cpp)
target_link_libraries(bowline PRIVATE bowline_app sound_recipes)
set_target_properties(bowline PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

set(fonts "")
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSans-Oblique.ttf DejaVuSans-BoldOblique.ttf)
    # The game looks for its fonts where Debian puts them (engine/ui/FontLibrary.cpp).
    set(path /usr/share/fonts/truetype/dejavu/${font})
    if(EXISTS ${path})
        list(APPEND fonts "SHELL:--preload-file ${path}@${path}")
    endif()
endforeach()
target_link_options(bowline PRIVATE
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    ${fonts}
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728
    -sTOTAL_STACK=4194304
    -sENVIRONMENT=web
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    "SHELL:-s EXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"callMain\",\"ccall\",\"UTF8ToString\"]"
    # SDL's audio resumes the browser's audio context on the first gesture through a helper of the
    # runtime's, named in a file: its name starts with a dollar, which the shell would take.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/library-functions.json
    -sINVOKE_RUN=0
    -sMODULARIZE=0)
set_property(TARGET bowline APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/assets)

# The page itself.
file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
foreach(file ${page_files})
    get_filename_component(name ${file} NAME)
    configure_file(${file} ${CMAKE_BINARY_DIR}/${name} COPYONLY)
endforeach()
