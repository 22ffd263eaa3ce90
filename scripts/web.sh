#!/usr/bin/env bash
# Builds Bowline for the browser (WebAssembly + WebGL 2) into build/web/: index.html, bowline.js,
# bowline.wasm and the packed assets in bowline.data.
#   scripts/web.sh                 build
#   scripts/web.sh --serve [PORT]  build, then serve build/web on 127.0.0.1 (default port 8080)
#   scripts/web.sh --libs-only     only make sure the library prefix exists (the test command starts it early)
#   BOWLINE_WEB_CACHE=DIR          where the library prefix and the fetched sources are kept
#                                  (default ~/.cache/bowline-web, outside the clone, like the compiler cache)
#   BOWLINE_WEB_JOBS=N             parallel compile jobs (default: the cores this process may use)
#
# The toolchain is Debian's emscripten. SDL2, Bullet, FreeType and pugixml are built from Debian's source
# packages of exactly the versions the desktop build links against, into a prefix named by those versions
# and this recipe's revision; a second run, or a fresh clone on the same machine, reuses it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

serve=0
port=8080
libs_only=0
while (($#)); do
    case $1 in
    --serve)
        serve=1
        if [[ ${2:-} =~ ^[0-9]+$ ]]; then
            port=$2
            shift
        fi
        ;;
    --libs-only) libs_only=1 ;;
    *)
        echo "web.sh: unknown argument '$1' (expected --serve [PORT] or --libs-only)" >&2
        exit 2
        ;;
    esac
    shift
done

jobs=${BOWLINE_WEB_JOBS:-$(nproc)}
# Debian's emscripten needs its JavaScript modules (acorn) from the system's node path for optimised builds.
export NODE_PATH=/usr/share/nodejs
export EMCC_SKIP_SANITY_CHECK=1

# The source packages, pinned: a new Debian version changes the key and so builds a fresh prefix.
sdl_version=2.26.5+dfsg-1
bullet_version=3.24+dfsg-2
freetype_version=2.12.1+dfsg-5+deb12u4
pugixml_version=1.13-0.2
# Bump when the way the libraries are built below changes.
recipe=2
emcc_version=$(emcc -dumpversion)
key="r${recipe}-emcc${emcc_version}-sdl${sdl_version}-bullet${bullet_version}-ft${freetype_version}-pugi${pugixml_version}"
cache=${BOWLINE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bowline-web}
prefix=$cache/prefix-$key

fetch_sources() {
    local sources=$cache/sources-$key
    if [ -f "$sources/.complete" ]; then
        echo "$sources"
        return
    fi
    rm -rf "$sources"
    mkdir -p "$sources/apt/lists/partial" "$sources/apt/parts"
    # A private deb-src list and lists folder: the system's apt configuration is left as it is.
    local list=/etc/apt/sources.list.d/debian.sources
    sed 's/^Types: deb$/Types: deb-src/' "$list" > "$sources/apt/parts/debian-src.sources"
    local apt=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$sources/apt/parts"
        -o Dir::State::Lists="$sources/apt/lists" -o APT::Sandbox::User=root)
    apt-get "${apt[@]}" update > "$sources/apt/update.log" 2>&1 ||
        {
            cat "$sources/apt/update.log" >&2
            exit 1
        }
    (cd "$sources" && apt-get "${apt[@]}" source --download-only "libsdl2=$sdl_version" "bullet=$bullet_version" \
        "freetype=$freetype_version" "pugixml=$pugixml_version" > apt/source.log 2>&1) ||
        {
            cat "$sources/apt/source.log" >&2
            exit 1
        }
    # dpkg-source applies Debian's patches, so the browser runs the same library code as the desktop.
    for dsc in "$sources"/*.dsc; do
        (cd "$sources" && dpkg-source --no-check -x "$dsc" > /dev/null)
    done
    rm -rf "$sources/apt" "$sources"/*.tar.*
    touch "$sources/.complete"
    echo "$sources"
}

build_libs() {
    local sources
    sources=$(fetch_sources)
    local work=$cache/work-$key
    rm -rf "$work" "$prefix.partial"
    mkdir -p "$work" "$prefix.partial/include" "$prefix.partial/lib"
    local out=$prefix.partial
    local sdl=$sources/libsdl2-${sdl_version%-*}
    local bullet=$sources/bullet-${bullet_version%-*}
    local freetype=$sources/freetype-${freetype_version%%-*}
    local pugixml=$sources/pugixml-${pugixml_version%%-*}

    # SDL: its CMake configure runs hundreds of checks one after another, each an emcc link (minutes). SDL
    # ships its configuration for emscripten (SDL_config_emscripten.h), so the sources are compiled
    # directly, side by side, with that configuration; drivers the configuration leaves out compile empty.
    local sdl_sources=()
    local d
    for d in . atomic audio audio/emscripten audio/dummy audio/disk cpuinfo dynapi events file \
        filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten joystick/virtual \
        loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten render \
        render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic timer timer/unix \
        video video/emscripten video/dummy video/yuv2rgb; do
        sdl_sources+=("$sdl/src/$d"/*.c)
    done
    # The C++ and the C compiles share one job queue.
    {
        for f in "${sdl_sources[@]}"; do
            echo "sdl $f"
        done
        for f in $(find "$bullet/src/LinearMath" "$bullet/src/BulletCollision" "$bullet/src/BulletDynamics" \
            -name '*.cpp' | sort); do
            echo "bullet $f"
        done
        echo "pugixml $pugixml/src/pugixml.cpp"
    } > "$work/jobs"
    local ft_build=$work/freetype-build
    # FreeType's own configure is short; it runs beside the compiles.
    (
        emcmake cmake -S "$freetype" -B "$ft_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$out" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE \
            -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE &&
            cmake --build "$ft_build" -j1 && cmake --install "$ft_build"
    ) > "$work/freetype.log" 2>&1 &
    local ft_pid=$!
    mkdir -p "$work/obj"
    # shellcheck disable=SC2016
    awk '{ print NR " " $1 " " $2 }' "$work/jobs" | xargs -P "$jobs" -L 1 sh -c '
        work=$1 sdl=$2 bullet=$3 n=$4 lib=$5 src=$6
        case $lib in
        sdl) exec emcc -c "$src" -o "$work/obj/sdl-$n.o" -O2 -w -I"$sdl/include" ;;
        bullet) exec em++ -c "$src" -o "$work/obj/bullet-$n.o" -O2 -w -I"$bullet/src" ;;
        pugixml) exec em++ -c "$src" -o "$work/obj/pugixml-$n.o" -O2 -w ;;
        *) echo "unknown library $lib" >&2; exit 1 ;;
        esac' sh "$work" "$sdl" "$bullet" > "$work/compile.log" 2>&1 || {
        cat "$work/compile.log" >&2
        echo "web.sh: compiling the libraries failed (log above)" >&2
        exit 1
    }
    emar rcs "$out/lib/libSDL2.a" "$work"/obj/sdl-*.o
    emar rcs "$out/lib/libBulletAll.a" "$work"/obj/bullet-*.o
    emar rcs "$out/lib/libpugixml.a" "$work"/obj/pugixml-*.o
    mkdir -p "$out/include/SDL2" "$out/include/bullet"
    cp "$sdl"/include/*.h "$out/include/SDL2/"
    # SDL_config.h picks SDL_config_emscripten.h by itself under emscripten.
    (cd "$bullet/src" && find . -name '*.h' -exec cp --parents {} "$out/include/bullet/" \;)
    mkdir -p "$out/include/pugixml"
    cp "$pugixml"/src/pugixml.hpp "$pugixml"/src/pugiconfig.hpp "$out/include/pugixml/"
    if ! wait "$ft_pid"; then
        cat "$work/freetype.log" >&2
        echo "web.sh: building FreeType failed (log above)" >&2
        exit 1
    fi
    rm -rf "$work"
    mv "$out" "$prefix"
}

if [ ! -d "$prefix" ]; then
    started=$SECONDS
    echo "web.sh: building the library prefix $prefix"
    mkdir -p "$cache"
    build_libs
    echo "web.sh: library prefix built in $((SECONDS - started))s"
fi
mkdir -p build
ln -sfn "$prefix" build/web-prefix
[ "$libs_only" = 1 ] && exit 0

started=$SECONDS
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DBOWLINE_WEB_PREFIX="$prefix" \
    -DBOWLINE_PCH=OFF -DBOWLINE_BENCH=OFF -DBOWLINE_WERROR=ON \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-O2" > build/web-configure.log 2>&1 || {
    cat build/web-configure.log >&2
    exit 1
}
cmake --build build/web -j"$jobs" --target bowline
echo "web.sh: game built in $((SECONDS - started))s"
# What a browser downloads: each file also as gzip, which the test server (and any web server) sends to
# browsers that take it.
total=0
for f in index.html bowline.js bowline.wasm bowline.data; do
    gzip -9kf "build/web/$f"
    size=$(stat -c %s "build/web/$f.gz")
    total=$((total + size))
    printf '  %-14s %9d bytes, %9d gzipped\n' "$f" "$(stat -c %s "build/web/$f")" "$size"
done
printf '  %-14s %9s        %9d gzipped\n' "transfer" "" "$total"

if [ "$serve" = 1 ]; then
    echo "Serving build/web on http://127.0.0.1:$port/"
    exec python3 "$root/tests/web/serve.py" --root build/web --port "$port"
fi
