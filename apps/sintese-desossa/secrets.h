#pragma once

#include <QString>

// Passwords reach the program only through the environment, never on its
// command line, so that they stay out of process listings and shell history.
inline constexpr const char *kDatabasePasswordVariable = "SINTESE_DB_PASSWORD";
inline constexpr const char *kRolePasswordVariable = "SINTESE_ROLE_PASSWORD";

// The variable's value; an unset variable raises UsageError naming it.
QString secretFromEnvironment(const char *variable);
