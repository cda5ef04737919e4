# Fails when the library defines a dynamic symbol other than the host exports,
# or lacks one of them.
cmake_policy(VERSION 3.25)
set(allowed DBSyncXE SetEmpresa Ex_F_RRastreabilidadeSinteseDesossa LibExit)

execute_process(
  COMMAND nm -D --defined-only "${LIBRARY}"
  OUTPUT_VARIABLE symbols
  RESULT_VARIABLE result
)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()

string(REPLACE "\n" ";" lines "${symbols}")
set(unexpected "")
set(exported "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.+)$")
    set(name "${CMAKE_MATCH_1}")
    list(APPEND exported "${name}")
    if(NOT name IN_LIST allowed)
      list(APPEND unexpected "${name}")
    endif()
  endif()
endforeach()

set(missing "")
foreach(name IN LISTS allowed)
  if(NOT name IN_LIST exported)
    list(APPEND missing "${name}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " listing)
  message(FATAL_ERROR "host exports missing from the library:\n  ${listing}")
endif()

if(unexpected)
  list(JOIN unexpected "\n  " listing)
  message(FATAL_ERROR "unexpected exported symbols:\n  ${listing}")
endif()
