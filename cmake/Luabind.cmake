# luabind 0.9.1, built against Lua 5.1 by scripts/build-luabind into .deps/luabind.
# Defines the imported static target luabind::luabind; linking it brings luabind's
# headers, the compile definitions its headers must be read with, Lua 5.1 and the
# Boost headers.
include_guard(GLOBAL)

if(TARGET luabind::luabind)
  return()
endif()

set(LUABIND_PREFIX "${PROJECT_SOURCE_DIR}/.deps/luabind")
set(_luabind_stamp "${LUABIND_PREFIX}/.stamp")

if(NOT EXISTS "${_luabind_stamp}"
   OR NOT EXISTS "${LUABIND_PREFIX}/lib/libluabind.a"
   OR NOT EXISTS "${LUABIND_PREFIX}/include/luabind/luabind.hpp")
  message(FATAL_ERROR
    "luabind is not built: ${LUABIND_PREFIX} is missing or incomplete.\n"
    "Run scripts/build-luabind (or scripts/setup) from the project root, then configure again.")
endif()

# Reconfigure when luabind gets rebuilt.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_luabind_stamp}")

if(NOT TARGET PkgConfig::LUA51)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
endif()
if(NOT TARGET Boost::headers)
  find_package(Boost 1.74 REQUIRED)
endif()

add_library(luabind::luabind STATIC IMPORTED GLOBAL)
set_target_properties(luabind::luabind PROPERTIES
  IMPORTED_LOCATION "${LUABIND_PREFIX}/lib/libluabind.a"
  IMPORTED_LINK_INTERFACE_LANGUAGES CXX
  # Imported include folders are treated as system headers: luabind's own warnings
  # do not reach our -Werror builds.
  INTERFACE_INCLUDE_DIRECTORIES "${LUABIND_PREFIX}/include"
  # The library was compiled with these; every user must see the same declarations.
  INTERFACE_COMPILE_DEFINITIONS "LUABIND_USE_CXX11;BOOST_BIND_GLOBAL_PLACEHOLDERS"
  INTERFACE_LINK_LIBRARIES "PkgConfig::LUA51;Boost::headers;${CMAKE_DL_LIBS};m")

unset(_luabind_stamp)
