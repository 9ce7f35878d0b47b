# The libraries of the browser build, under the names the desktop build finds them by. scripts/web
# builds the compiled ones from Debian's sources into build/web-deps/prefix; the header-only ones are
# Debian's own headers (build/web-deps/headers). What a browser has no build of stands empty here and
# is left out by the engine's CMakeLists (FFmpeg, libcurl, SDL2_mixer); OpenSSL's HMAC-SHA256 is a
# small library of our own (web/compat).
set(BT_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "Libraries built for the browser")
set(BT_WEB_PREFIX "${BT_WEB_DEPS}/prefix")
set(BT_WEB_HEADERS "${BT_WEB_DEPS}/headers")
if(NOT EXISTS "${BT_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "${BT_WEB_PREFIX} has no SDL2: build the browser libraries with scripts/web")
endif()

function(bt_web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  cmake_parse_arguments(A "" "" "INCLUDE;LIBS;DEFINES" ${ARGN})
  if(A_INCLUDE)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDE}")
    # Third-party headers come in as SYSTEM, as on the desktop.
    set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${A_INCLUDE}")
  endif()
  if(A_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${A_LIBS}")
  endif()
  if(A_DEFINES)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${A_DEFINES}")
  endif()
endfunction()

set(THREADS_PREFER_PTHREAD_FLAG ON)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set_target_properties(Threads::Threads PROPERTIES INTERFACE_COMPILE_OPTIONS "-pthread"
  INTERFACE_LINK_OPTIONS "-pthread")

bt_web_interface(glm::glm INCLUDE "${BT_WEB_HEADERS}")
bt_web_interface(nlohmann_json::nlohmann_json INCLUDE "${BT_WEB_HEADERS}")
bt_web_interface(fmt::fmt INCLUDE "${BT_WEB_HEADERS}" DEFINES FMT_HEADER_ONLY=1)
bt_web_interface(spdlog::spdlog INCLUDE "${BT_WEB_HEADERS}" LIBS fmt::fmt DEFINES SPDLOG_HEADER_ONLY=1)
bt_web_interface(CLI11::CLI11 INCLUDE "${BT_WEB_HEADERS}")
bt_web_interface(SQLite::SQLite3 INCLUDE "${BT_WEB_PREFIX}/include" LIBS "${BT_WEB_PREFIX}/lib/libsqlite3.a")
bt_web_interface(ZLIB::ZLIB INCLUDE "${BT_WEB_PREFIX}/include" LIBS "${BT_WEB_PREFIX}/lib/libz.a")
bt_web_interface(PkgConfig::BULLET INCLUDE "${BT_WEB_PREFIX}/include/bullet"
  LIBS "${BT_WEB_PREFIX}/lib/libBulletDynamics.a;${BT_WEB_PREFIX}/lib/libBulletCollision.a;${BT_WEB_PREFIX}/lib/libLinearMath.a")
bt_web_interface(SDL2::SDL2 INCLUDE "${BT_WEB_PREFIX}/include/SDL2" LIBS "${BT_WEB_PREFIX}/lib/libSDL2.a")
bt_web_interface(SDL2_mixer::SDL2_mixer)
bt_web_interface(CURL::libcurl)

# stb: Debian ships the implementations in libstb.so; here they are compiled once.
add_library(bt_web_stb STATIC ${PROJECT_SOURCE_DIR}/web/compat/stb.c)
target_include_directories(bt_web_stb SYSTEM PUBLIC "${BT_WEB_HEADERS}")
bt_web_interface(PkgConfig::STB LIBS bt_web_stb)

# HMAC-SHA256 and base64 with OpenSSL's names, the only parts of libcrypto the engine uses; and getrandom.
add_library(bt_web_crypto STATIC ${PROJECT_SOURCE_DIR}/web/compat/crypto.c ${PROJECT_SOURCE_DIR}/web/compat/random.c)
target_include_directories(bt_web_crypto SYSTEM PUBLIC ${PROJECT_SOURCE_DIR}/web/compat)
bt_web_interface(OpenSSL::Crypto LIBS bt_web_crypto)
