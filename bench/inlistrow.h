#pragma once

#include "platform/oradb/value.h"

#include <cstdint>

// One row of the session's IN-list table ORBEX.CLAUSULA_IN.
struct InListRow {
    std::int64_t chave = 0;
    oradb::Value numero;
    oradb::Value data;
    oradb::Value caracter;
};
