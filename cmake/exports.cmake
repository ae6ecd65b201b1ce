# zta_link_shared(TARGET VERSION_SCRIPT): links a shared library with every symbol resolved against
# the libraries it names (--no-undefined), exporting only what the version script names.
#
# Clang links the sanitizers' runtime into executables only, so a shared library of a Clang
# sanitizer build leaves the runtime's symbols to the program; GCC links it into both.
function(zta_link_shared target version_script)
  target_link_options(${target} PRIVATE "LINKER:--version-script=${version_script}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${version_script})
  if(NOT (ZTA_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    target_link_options(${target} PRIVATE LINKER:--no-undefined)
  endif()
endfunction()

# zta_export_namespace(TARGET NAMESPACE): zta_link_shared with a version script that exports the
# namespace and its classes' type information, virtual tables and thunks.
function(zta_export_namespace target namespace)
  set(ZTA_EXPORTED_NAMESPACE ${namespace})
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}-exports.map)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/namespace-exports.map.in ${map} @ONLY)
  zta_link_shared(${target} ${map})
endfunction()
