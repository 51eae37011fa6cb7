# Everything comes from Debian's packages, except luabind, which scripts/build-luabind
# builds against Lua 5.1 into .deps/.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(ZLIB REQUIRED)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
find_package(Boost 1.74 REQUIRED COMPONENTS filesystem system regex)
if(NOT ORN_FUZZ)
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
endif()

pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng16)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)

# stb_image is header-only; the implementation is compiled once, in System/ (BMP and TGA).
find_path(STB_INCLUDE_DIR stb/stb_image.h REQUIRED)
if(NOT ORN_FUZZ)
  include(Luabind)
endif()
