# The web build's libraries, under the same target names the desktop build uses.
# Compiled ones (Bullet, FreeType, HarfBuzz, FriBidi) come from scripts/web-deps, whose
# folder is QB_WEB_DEPS; header-only ones come from Debian's -dev packages, seen through
# a folder of links so that the rest of the host's /usr/include stays out of sight.
# fmt and spdlog are used header-only. OpenAL is the browser's (Web Audio), GL is WebGL 2.
set(QB_WEB_DEPS "" CACHE PATH "Folder of include/ and lib/ made by scripts/web-deps")
if(NOT EXISTS "${QB_WEB_DEPS}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "QB_WEB_DEPS must name the folder scripts/web-deps prints")
endif()

set(QB_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${QB_WEB_HEADERS})
foreach(dir fmt spdlog nlohmann glm CLI stb tweeny)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/bootstrap")
  endif()
  if(NOT EXISTS ${QB_WEB_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${QB_WEB_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()

function(qb_web_interface name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS;DEFS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${A_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${A_DEFS}"
    INTERFACE_LINK_OPTIONS "${A_OPTIONS}")
endfunction()

# Standard headers the web toolchain's C++ library lacks (cmake/web-include).
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-include)

set(Threads_FOUND TRUE)
qb_web_interface(Threads::Threads)
qb_web_interface(fmt::fmt INCLUDES ${QB_WEB_HEADERS} DEFS FMT_HEADER_ONLY)
qb_web_interface(spdlog::spdlog INCLUDES ${QB_WEB_HEADERS} LIBS fmt::fmt DEFS "SPDLOG_HEADER_ONLY;SPDLOG_FMT_EXTERNAL")
qb_web_interface(nlohmann_json::nlohmann_json INCLUDES ${QB_WEB_HEADERS})
qb_web_interface(glm::glm INCLUDES ${QB_WEB_HEADERS})
qb_web_interface(CLI11::CLI11 INCLUDES ${QB_WEB_HEADERS})
qb_web_interface(SDL2::SDL2)
qb_web_interface(OpenAL::OpenAL OPTIONS -lopenal)
qb_web_interface(PkgConfig::EPOXY OPTIONS "-sMAX_WEBGL_VERSION=2;-sMIN_WEBGL_VERSION=2")
qb_web_interface(PkgConfig::FFMPEG)
qb_web_interface(Freetype::Freetype INCLUDES ${QB_WEB_DEPS}/include/freetype2 LIBS ${QB_WEB_DEPS}/lib/libfreetype.a)
qb_web_interface(PkgConfig::BULLET INCLUDES ${QB_WEB_DEPS}/include/bullet
  LIBS "${QB_WEB_DEPS}/lib/libBulletDynamics.a;${QB_WEB_DEPS}/lib/libBulletCollision.a;${QB_WEB_DEPS}/lib/libLinearMath.a")
qb_web_interface(PkgConfig::FRIBIDI INCLUDES ${QB_WEB_DEPS}/include/fribidi LIBS ${QB_WEB_DEPS}/lib/libfribidi.a
  DEFS FRIBIDI_LIB_STATIC)
qb_web_interface(PkgConfig::HARFBUZZ INCLUDES ${QB_WEB_DEPS}/include/harfbuzz LIBS ${QB_WEB_DEPS}/lib/libharfbuzz.a)

set(STB_INCLUDE_DIR ${QB_WEB_HEADERS}/stb)
set(TWEENY_INCLUDE_DIR ${QB_WEB_HEADERS}/tweeny)
