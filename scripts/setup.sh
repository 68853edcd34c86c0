# Shared by the scripts: moves to the repository's root, installs packages and builds presets.
set -euo pipefail
caller_folder=$PWD
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# need_packages PURPOSE...: installs what packages.txt lists for these purposes and is missing.
need_packages() {
    local purpose package missing=()
    while read -r purpose package; do
        [[ " $* " == *" $purpose "* ]] || continue
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
            missing+=("$package")
    done <scripts/packages.txt
    ((${#missing[@]})) || return 0

    if ! grep -qs '^ID=debian' /etc/os-release; then
        echo "The build needs these Debian packages, or your system's equivalents: ${missing[*]}" >&2
        return 0
    fi
    local as_root=()
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "Installing packages needs root. As root, run: apt-get install ${missing[*]}" >&2
            return 1
        fi
        as_root=(sudo)
    fi
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure PRESET [CMAKE OPTION...]
configure() {
    cmake --preset "$@" --log-level=WARNING >/dev/null
}

# build PRESET TARGET...
build() {
    local preset=$1
    shift
    cmake --build "build/$preset" --target "$@"
}
