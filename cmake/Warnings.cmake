# Warnings are errors in the project's own code. Third-party headers come in
# as system includes (imported targets), so they stay out of this rule.
function(sd_enable_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
