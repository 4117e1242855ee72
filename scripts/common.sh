# What the scripts share. Sourced, not run.

set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

build_packages=(cmake fst-dev g++ juce-modules-source libbenchmark-dev libgmock-dev libgtest-dev ninja-build pkgconf)
command -v npm >/dev/null || build_packages+=(ca-certificates npm) # Debian's npm conflicts with a Node from elsewhere
windows_packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev)

fail() {
    echo "$0: $*" >&2
    exit 1
}

# need PACKAGE...: installs those of the Debian packages that are missing.
need() {
    local package missing=() apt=(env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=300)
    command -v dpkg-query >/dev/null || fail "this script installs Debian packages; elsewhere, use CMake directly"

    for package; do
        [[ $(dpkg-query -Wf '${db:Status-Abbrev}' "$package" 2>/dev/null) == *ii* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    ((EUID == 0)) || apt=(sudo "${apt[@]}")
    "${apt[@]}" update
    "${apt[@]}" install -y --no-install-recommends "${missing[@]}" >/dev/null
}

# build CONFIGURATION NINJA_ARGUMENT...: builds in build/CONFIGURATION. Warnings are errors where CI is set.
build() {
    local folder=$root/build/$1 options=("-DHALVANE_WERROR=${CI:-OFF}")
    need "${build_packages[@]}"

    case $1 in
        release) ;;
        asan) options+=(-DHALVANE_SANITIZE=address,undefined) ;;
        tsan) options+=(-DHALVANE_SANITIZE=thread) ;;
        fuzz)
            need clang libclang-rt-dev
            options+=(-DHALVANE_SANITIZE=address,undefined,fuzzer-no-link -DCMAKE_{C_COMPILER=clang,CXX_COMPILER=clang++})
            ;;
        windows)
            need "${windows_packages[@]}"
            options+=(--toolchain "$root/cmake/windows/MinGW.cmake")
            ;;
        *) fail "there is no configuration named $1" ;;
    esac

    # Ninja configures again by itself when files change, but knows nothing of changed options.
    if [[ ! -f $folder/build.ninja || $(cat "$folder/options" 2>/dev/null) != "${options[*]}" ]]; then
        echo "Configuring build/$1"
        cmake -S "$root" -B "$folder" -G Ninja "${options[@]}" >/dev/null
        echo "${options[*]}" >"$folder/options"
    fi

    ninja -C "$folder" -j "$jobs" "${@:2}"
}
