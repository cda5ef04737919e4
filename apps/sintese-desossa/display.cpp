/*
 * Throws `message` as a std::runtime_error when the Qt platform plugin is "offscreen" or
 * "minimal".
 */
#include "display.h"

#include <QGuiApplication>

#include <stdexcept>

void requireDisplay(const char *message)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        throw std::runtime_error(message);
}
