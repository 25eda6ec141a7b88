# Shared by the scripts: step reporting, paths of the caches and the Wine prefix.

VESTREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VESTREL_CACHE="${VESTREL_CACHE:-/var/cache/vestrel}"
export WINEPREFIX="${WINEPREFIX:-$VESTREL_CACHE/wine-prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=;mshtml=}"
export WINEARCH=win64
# Checkouts of the same tree (work trees, CI's fresh clone) share compiled objects: paths
# below the root are hashed relative to it, and the build folder's own path is not hashed.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$VESTREL_ROOT}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"

step() { printf '[vestrel] %s\n' "$*"; }

die() { printf '[vestrel] FAILED: %s\n' "$*" >&2; exit 1; }

# run NAME COMMAND...: runs one step, and on failure names the step and the command.
run() {
   local name="$1"; shift
   step "$name"
   "$@" || die "step '$name': command failed: $*"
}

# The cross-built libraries live in a folder named after a hash of their recipe,
# so a changed recipe builds anew and an unchanged one is reused.
deps_dir() {
   local hash
   hash="$( { cat "$VESTREL_ROOT/scripts/deps.sh" "$VESTREL_ROOT/cmake/mingw-w64-x86_64.cmake"; \
              x86_64-w64-mingw32-gcc-posix --version 2>/dev/null | head -1; } | sha256sum | cut -c1-16)"
   printf '%s/deps-%s' "$VESTREL_CACHE" "$hash"
}
