# How every target of the project's own code is compiled.
include(${CMAKE_CURRENT_LIST_DIR}/Warnings.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/PrecompiledHeaders.cmake)

function(sd_compile_settings target)
  sd_enable_warnings(${target})
  sd_precompile_headers(${target})
endfunction()
