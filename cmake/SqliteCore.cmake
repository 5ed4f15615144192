# The SQLite core (cmake/sqlite-core.txt says which), built from the files
# scripts/setup unpacks into the cache folder, as a static library that only
# the engine's shared library links: one copy of SQLite in the process, whose
# functions the engine's library exports to its tests and benchmarks.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/sqlite-core.txt _core_lines REGEX "^[A-Z_]+=")
foreach(_line IN LISTS _core_lines)
  string(REGEX MATCH "^([A-Z_]+)=(.*)$" _ ${_line})
  set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

if(DEFINED ENV{XAVORA_DEPS_DIR})
  set(_deps "$ENV{XAVORA_DEPS_DIR}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(_deps "$ENV{XDG_CACHE_HOME}/xavora")
else()
  set(_deps "$ENV{HOME}/.cache/xavora")
endif()
set(XAVORA_SQLITE_CORE_DIR "${_deps}/sqlite-core-${SQLITE_CORE_PACKAGE_VERSION}" CACHE PATH
    "The folder holding sqlite3.c and sqlite3.h of the SQLite core")
if(NOT EXISTS "${XAVORA_SQLITE_CORE_DIR}/sqlite3.c" OR NOT EXISTS "${XAVORA_SQLITE_CORE_DIR}/sqlite3.h")
  message(FATAL_ERROR "The SQLite core ${SQLITE_CORE_SQLITE_VERSION} is not in ${XAVORA_SQLITE_CORE_DIR}: run scripts/setup, which fetches it")
endif()

add_library(XavSqliteCore STATIC ${XAVORA_SQLITE_CORE_DIR}/sqlite3.c)
target_include_directories(XavSqliteCore SYSTEM PUBLIC ${XAVORA_SQLITE_CORE_DIR})
# The amalgamation is one unit already; its warnings are not ours to mend.
set_target_properties(XavSqliteCore PROPERTIES UNITY_BUILD OFF)
target_compile_options(XavSqliteCore PRIVATE -w)
target_compile_definitions(XavSqliteCore PRIVATE
  # Connections may be used from more than one thread (the engine opens each
  # for one thread, without its own lock).
  SQLITE_THREADSAFE=1
  # Sorts and the planner's automatic indexes in memory, as before.
  SQLITE_TEMP_STORE=2
  # Deleted rows are overwritten, not left readable in free pages.
  SQLITE_SECURE_DELETE
  # Double-quoted texts are names only, never strings (the engine's SQL
  # writes strings in single quotes).
  SQLITE_DQS=0
  # No extension is ever loaded into the process.
  SQLITE_OMIT_LOAD_EXTENSION
  # The cipher of the data sets: the SQLCipher scheme in its version-3
  # settings (PBKDF2-HMAC-SHA1 of 64,000 rounds, AES-256-CBC, HMAC-SHA1 per
  # page), as the data sets are written.  The engine sets the page size of
  # each connection (4 KB for new files, 1 KB for older ones).  Of the other
  # schemes only ChaCha20 is built, because the core's value functions need
  # it; nothing selects it (a file cannot: the scheme is the connection's).
  CODEC_TYPE=CODEC_TYPE_SQLCIPHER
  SQLCIPHER_VERSION_DEFAULT=SQLCIPHER_VERSION_3
  SQLITE3MC_USE_SQLCIPHER_LEGACY
  WXSQLITE3_HAVE_CIPHER_AES_128_CBC=0
  WXSQLITE3_HAVE_CIPHER_AES_256_CBC=0
  WXSQLITE3_HAVE_CIPHER_RC4=0
  WXSQLITE3_HAVE_CIPHER_ASCON128=0
  WXSQLITE3_HAVE_CIPHER_AEGIS=0
  WXSQLITE3_HAVE_CIPHER_SQLCIPHER=1
)
find_package(Threads REQUIRED)
target_link_libraries(XavSqliteCore PRIVATE Threads::Threads ${CMAKE_DL_LIBS} m)
