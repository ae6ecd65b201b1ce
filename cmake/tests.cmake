# Tests, built with BUILD_TESTING (CTest's switch, on by default): each layer declares its own under
# if(BUILD_TESTING), so that a build without them needs no GoogleTest.
include(GoogleTest)

# zta_add_test(NAME PATTERN... [LINK LIBRARY...] [MAIN LIBRARY]): a test executable made of every
# file that the patterns (relative to the calling folder) match, so that a new test file in such a
# folder needs no edit here; linked with the libraries and with a main, GoogleTest's unless MAIN
# names another, and its tests listed for ctest by asking the executable.
function(zta_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "MAIN" "LINK")
  list(TRANSFORM arg_UNPARSED_ARGUMENTS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE patterns)
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  if(NOT sources)
    message(FATAL_ERROR "zta_add_test(${name}): no file matches ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_MAIN)
    set(arg_MAIN GTest::gtest_main)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_LINK} ${arg_MAIN} GTest::gtest)
  gtest_discover_tests(${name})
endfunction()
