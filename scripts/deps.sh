# Recipe of the Windows lane's libraries: each function cross-builds one library
# from Debian's sources (fetched with apt-get source, checksums checked by apt)
# and installs its headers and static archive below $PREFIX.
# The cache folder is named after a hash of this file: edit it and they build anew.

MINGW=x86_64-w64-mingw32
CC_MINGW=$MINGW-gcc-posix
CXX_MINGW=$MINGW-g++-posix
JOBS="$(nproc)"

# fetch NAME: unpacks NAME's bookworm source into the current folder; prints its folder.
fetch() {
   apt-get source -q "$1/bookworm" >"$1.fetch.log" 2>&1 || { cat "$1.fetch.log" >&2; return 1; }
   find . -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -1
}

cmake_cross() {
   cmake -S "$1" -B "$1/build-mingw" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$VESTREL_ROOT/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_CROSSCOMPILING_EMULATOR= -DCMAKE_INSTALL_PREFIX="$PREFIX" \
      -DBUILD_SHARED_LIBS=OFF "${@:2}" >"$1.cmake.log" 2>&1 || { tail -30 "$1.cmake.log" >&2; return 1; }
   cmake --build "$1/build-mingw" -j "$JOBS" >>"$1.cmake.log" 2>&1 || { tail -30 "$1.cmake.log" >&2; return 1; }
   cmake --install "$1/build-mingw" >>"$1.cmake.log" 2>&1 || { tail -30 "$1.cmake.log" >&2; return 1; }
}

build_openssl() {
   local dir; dir="$(fetch openssl openssl-)" || return 1
   ( cd "$dir" \
     && ./Configure mingw64 --cross-compile-prefix=$MINGW- no-shared no-tests --prefix="$PREFIX" >../openssl.log 2>&1 \
     && make -j "$JOBS" build_libs >>../openssl.log 2>&1 \
     && mkdir -p "$PREFIX/lib" "$PREFIX/include" \
     && cp libssl.a libcrypto.a "$PREFIX/lib/" \
     && cp -r include/openssl "$PREFIX/include/" ) || { tail -30 openssl.log >&2; return 1; }
}

build_sqlite3() {
   local dir; dir="$(fetch sqlite3 sqlite3-)" || return 1
   ( mkdir -p "$dir/amalgamation" && cd "$dir/amalgamation" \
     && ../configure >../../sqlite3.log 2>&1 \
     && make sqlite3.c >>../../sqlite3.log 2>&1 \
     && $CC_MINGW -O2 -DSQLITE_THREADSAFE=1 -c sqlite3.c -o sqlite3.o >>../../sqlite3.log 2>&1 \
     && $MINGW-ar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o \
     && cp sqlite3.h sqlite3ext.h "$PREFIX/include/" ) || { tail -30 sqlite3.log >&2; return 1; }
}

build_pcre2() {
   local dir; dir="$(fetch pcre2 pcre2-)" || return 1
   cmake_cross "$dir" -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_TESTS=OFF -DPCRE2_BUILD_PCRE2GREP=OFF \
      -DPCRE2_SUPPORT_UNICODE=ON -DPCRE2_STATIC_PIC=OFF || return 1
   # Some releases name the static archive with a "-static" suffix on Windows.
   [ -f "$PREFIX/lib/libpcre2-8.a" ] || cp "$PREFIX/lib/libpcre2-8-static.a" "$PREFIX/lib/libpcre2-8.a"
}

build_pugixml() {
   local dir; dir="$(fetch pugixml pugixml-)" || return 1
   cmake_cross "$dir" -DPUGIXML_BUILD_TESTS=OFF
}

# zlib and minizip (zlib's contrib/minizip) from the one source.
build_zlib_minizip() {
   local dir; dir="$(fetch zlib zlib-)" || return 1
   local log="$PWD/zlib.log"
   ( cd "$dir" \
     && for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
                 inftrees trees uncompr zutil; do \
           $CC_MINGW -O2 -c $f.c -o $f.o >>"$log" 2>&1 || exit 1; done \
     && $MINGW-ar rcs "$PREFIX/lib/libz.a" ./*.o \
     && cp zlib.h zconf.h "$PREFIX/include/" \
     && cd contrib/minizip \
     && for f in ioapi unzip zip iowin32; do \
           $CC_MINGW -O2 -I../.. -c $f.c -o $f.o >>"$log" 2>&1 || exit 1; done \
     && $MINGW-ar rcs "$PREFIX/lib/libminizip.a" ioapi.o unzip.o zip.o iowin32.o \
     && mkdir -p "$PREFIX/include/minizip" \
     && cp ioapi.h unzip.h zip.h iowin32.h crypt.h "$PREFIX/include/minizip/" ) \
     || { tail -30 "$log" >&2; return 1; }
}

build_benchmark() {
   local dir; dir="$(fetch benchmark benchmark-)" || return 1
   # Debian takes the version from git, which its source has not: name it.
   cmake_cross "$dir" -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
      -DBENCHMARK_ENABLE_INSTALL=ON -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_USE_BUNDLED_GTEST=OFF \
      -DGIT_VERSION=0.0.0
}

DEPS_STEPS="openssl sqlite3 pcre2 pugixml zlib_minizip benchmark"
