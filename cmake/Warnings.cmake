# The project's own code is compiled with these warnings. Third-party headers
# come in as system includes (imported targets), so they stay out of this rule.
#
# Warnings are errors only where the project's own checks run (the presets and
# CI): a packager's or user's plain build with another compiler or other
# optimisation flags must not fail on a warning that compiler guesses wrongly.
option(SD_WARNINGS_AS_ERRORS "Treat compiler warnings in the project's code as errors" OFF)

function(sd_enable_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(SD_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
