/*
 * Reads a named environment variable as UTF-8 text; an unset variable becomes a UsageError that
 * names it.
 */
#include "secrets.h"

#include "usageerror.h"

#include <QByteArray>

#include <cstdlib>
#include <string>

QString secretFromEnvironment(const char *variable)
{
    const char *value = std::getenv(variable);
    if (value == nullptr)
        throw UsageError(std::string("A variável de ambiente ") + variable + " não está definida.");
    return QString::fromUtf8(value);
}
