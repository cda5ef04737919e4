/*
 * Converts between text and numbers, raising ConvertError for text of the wrong shape. Integers
 * are checked against a decimal pattern before conversion; floats are matched against a pattern
 * built from the settings' decimal separator, then rewritten with '.' for parsing.
 */
#include "platform/sys/convert.h"

#include <QLocale>
#include <QRegularExpression>

namespace sys {
namespace {

QString invalid(const QString &text, const char *kind)
{
    return QStringLiteral("'%1' is not a valid %2 value").arg(text, QLatin1String(kind));
}

} // namespace

ConvertError::ConvertError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

qint32 strToInt(const QString &text)
{
    static const QRegularExpression integer(QStringLiteral(R"(^\s*[+-]?\d+\s*$)"));
    bool ok = false;
    // The pattern admits only a sign and digits; toInt then rejects values beyond 32 bits, so
    // "2147483648" matches but raises.
    const qint32 value = integer.match(text).hasMatch() ? text.trimmed().toInt(&ok) : 0;
    if (!ok)
        throw ConvertError(invalid(text, "integer"));
    return value;
}

double strToFloat(const QString &text, const FormatSettings &settings)
{
    const QString decimal = QRegularExpression::escape(QString(settings.decimalSeparator));
    // The separator is escaped so a '.' matches literally; with ',' this accepts "1,5", ",5", "1,"
    // and "1,5e3".
    const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+(%1\d*)?|%1\d+)([eE][+-]?\d+)?\s*$)").arg(decimal));
    if (!number.match(text).hasMatch())
        throw ConvertError(invalid(text, "floating point"));
    QString canonical = text.trimmed();
    canonical.replace(settings.decimalSeparator, QLatin1Char('.'));
    return canonical.toDouble();
}

QString floatToStr(double value, const FormatSettings &settings)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), settings.decimalSeparator);
    return text;
}

} // namespace sys
