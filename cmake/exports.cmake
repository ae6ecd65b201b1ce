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

# zta_export_namespace(TARGET NAMESPACE...): zta_link_shared with a version script that exports the
# namespaces and their classes' type information, virtual tables and thunks.
function(zta_export_namespace target)
  set(ZTA_EXPORTED_PATTERNS)
  foreach(namespace ${ARGN})
    foreach(prefix "" "typeinfo?for?" "typeinfo?name?for?" "vtable?for?" "VTT?for?" "virtual?thunk?to?"
                   "non-virtual?thunk?to?" "guard?variable?for?")
      string(APPEND ZTA_EXPORTED_PATTERNS "      ${prefix}${namespace}::*;\n")
    endforeach()
  endforeach()
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}-exports.map)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/namespace-exports.map.in ${map} @ONLY)
  zta_link_shared(${target} ${map})
endfunction()

# zta_link_whole(TARGET STATIC_LIBRARY...): links the whole of each static library into the shared
# library TARGET, which exports what others may use of them, and gives what links TARGET their
# headers but not their archives: the libraries and packages above use TARGET's one copy. (An
# archive on their link lines would copy what they use of it into each, as --as-needed drops TARGET
# when only another library needs it; and CMake's WHOLE_ARCHIVE refuses a library that also comes in
# plainly through another.)
function(zta_link_whole target)
  target_link_libraries(${target} PRIVATE ${ARGN})
  foreach(library ${ARGN})
    target_include_directories(${target} PUBLIC $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PUBLIC $<TARGET_PROPERTY:${library},INTERFACE_COMPILE_DEFINITIONS>)
  endforeach()
  list(TRANSFORM ARGN REPLACE ".+" "$<TARGET_FILE:\\0>" OUTPUT_VARIABLE archives)
  target_link_options(${target} PRIVATE LINKER:--whole-archive ${archives} LINKER:--no-whole-archive)
endfunction()
