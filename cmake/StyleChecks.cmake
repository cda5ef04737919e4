# Formatting and lint as tests, so that the test command fails on either.
# The debug preset turns them on; the other builds compile the same sources
# and need not check them again.
option(SD_STYLE_CHECKS "Check formatting (clang-format) and lint (clang-tidy) as tests" OFF)

if(SD_STYLE_CHECKS)
  add_test(NAME style.format COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-format.sh)
  add_test(NAME style.lint COMMAND ${PROJECT_SOURCE_DIR}/scripts/lint.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(style.lint PROPERTIES TIMEOUT 1800)
endif()
