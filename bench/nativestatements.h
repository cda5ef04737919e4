#pragma once

#include <QString>

// The report's statements written by hand for SQLite, against the embedded
// database's file: tables under their "SCHEMA.NAME" names, DATEs as
// 'YYYY-MM-DD HH:MM:SS' text, the IN-list rows in the connection's own
// temp.clausula_in. Each one answers with the same rows as the report's
// Oracle statement; the benchmark checks that before it times them. They take
// the same nine named parameters, plus :USUARIO for the user name that the
// synthesis rows print.

// temp.clausula_in and its index, as the contract declares ORBEX.CLAUSULA_IN.
QString nativeInListDdl();

// The order pre-selection without optional lines: every order with
// production entries.
QString nativePreselectionSql();

// The synthesis rows: production entries of the orders under key 1.
QString nativeSynthesisSql();

// The entries rows: deboning weighings of the orders under key 1.
QString nativeEntriesSql();
