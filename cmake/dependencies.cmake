# Every third-party library the project links, found in one place.
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(simdjson 3 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(CURL REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(tomlplusplus 3 REQUIRED)

# SOCI ships neither a CMake config nor a pkg-config file on Debian; its headers need Boost.
find_path(SOCI_INCLUDE_DIR soci/soci.h REQUIRED)
find_package(Boost REQUIRED)
foreach(part core sqlite3 postgresql firebird odbc)
  find_library(SOCI_${part}_LIBRARY soci_${part} REQUIRED)
  add_library(soci::${part} UNKNOWN IMPORTED)
  set_target_properties(soci::${part} PROPERTIES IMPORTED_LOCATION ${SOCI_${part}_LIBRARY}
                        INTERFACE_INCLUDE_DIRECTORIES "${SOCI_INCLUDE_DIR};${Boost_INCLUDE_DIRS}")
endforeach()
foreach(part sqlite3 postgresql firebird odbc)
  set_property(TARGET soci::${part} APPEND PROPERTY INTERFACE_LINK_LIBRARIES soci::core)
endforeach()
find_package(SQLite3 REQUIRED)

# The SOCI PostgreSQL backend's header includes libpq's.
find_package(PostgreSQL REQUIRED)
set_property(TARGET soci::postgresql APPEND PROPERTY INTERFACE_LINK_LIBRARIES PostgreSQL::PostgreSQL)

# Only for what is built: the tests (BUILD_TESTING) and the desktop side (ZTA_DESKTOP).
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
endif()
if(ZTA_DESKTOP AND BUILD_TESTING)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
elseif(ZTA_DESKTOP)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
endif()
