# Every program and library is built with the hardening flags Debian builds its own packages with,
# as `dpkg-buildflags` gives them with all its hardening features: the stack protector, fortified
# library calls (optimised builds only, where they work), relocations read-only and bound at load;
# and with control-flow protection where the compiler has it, which this Debian's dpkg does not
# give yet. The optimisation and debugging flags stay the build type's. Off in sanitizer builds,
# whose instrumentation these flags would disturb.
option(ZTA_HARDENING "Build with the hardening flags of Debian's packages" ON)

if(ZTA_HARDENING AND NOT ZTA_SANITIZE)
  find_program(ZTA_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT ZTA_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "dpkg-buildflags (scripts/install-deps.sh) is needed for the hardening flags; "
                        "or configure with -DZTA_HARDENING=OFF")
  endif()
  function(zta_buildflags kind out)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${ZTA_DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # The build type chooses optimisation and debugging information; source paths stay as they are.
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
    set(${out} ${flags} PARENT_SCOPE)
  endfunction()

  zta_buildflags(CPPFLAGS cppflags)
  zta_buildflags(CXXFLAGS cxxflags)
  zta_buildflags(LDFLAGS ldflags)
  foreach(flag IN LISTS cppflags)
    if(flag MATCHES "^-D_FORTIFY_SOURCE")
      add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
    else()
      add_compile_options(${flag})
    endif()
  endforeach()
  add_compile_options(${cxxflags})
  add_link_options(${ldflags})

  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-fcf-protection=full ZTA_HAS_CF_PROTECTION)
  if(ZTA_HAS_CF_PROTECTION AND NOT "-fcf-protection" IN_LIST cxxflags)
    add_compile_options(-fcf-protection=full)
  endif()
endif()
