# Shared by ./scripts/run, ./scripts/test and ./scripts/bench: installs the Debian packages that
# are missing, and configures and builds the project in a build folder (Release unless the CMake
# options given say otherwise). Sourced, not run.

packages=(g++ cmake ninja-build pkg-config libpng-dev libgtest-dev libgmock-dev libbenchmark-dev
          tmux libexpat1-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core poppler-utils
          libdeflate-dev clang-format clang-tidy tzdata)

# Installs what is missing of the common packages and of the ones named as arguments.
install_missing_packages() {
  local missing=()
  for package in "${packages[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Instalando paquetes de Debian: ${missing[*]}" >&2
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Faltan paquetes de Debian: ${missing[*]}. Instálelos como root con apt-get install." >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >&2
}

build_project() {
  local build_dir=$1
  shift
  if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >&2
  fi
  cmake --build "$build_dir" >&2
}

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
