# Shared by scripts/play and scripts/test: install what is missing, then build.
set -euo pipefail

QX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QX_PACKAGES=(cmake g++ make pkg-config libsdl1.2-compat-dev libx11-dev libgtest-dev libgmock-dev libpng-dev)
QX_JOBS=$(nproc 2>/dev/null || echo 2)
QX_APT_OPTIONS=()

qx_install_packages() {
  local missing=()
  for p in "${QX_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${QX_APT_OPTIONS[@]}" "${missing[@]}"
}

# qx_build DIR [cmake options...]
qx_build() {
  local dir=$1; shift
  cmake -S "$QX_ROOT" -B "$QX_ROOT/$dir" "$@"
  cmake --build "$QX_ROOT/$dir" -j "$QX_JOBS"
}
