# Fails when the library defines a dynamic symbol other than the host exports.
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
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.+)$")
    set(name "${CMAKE_MATCH_1}")
    if(NOT name IN_LIST allowed)
      list(APPEND unexpected "${name}")
    endif()
  endif()
endforeach()

if(unexpected)
  list(JOIN unexpected "\n  " listing)
  message(FATAL_ERROR "unexpected exported symbols:\n  ${listing}")
endif()
