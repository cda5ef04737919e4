#pragma once

#include "platform/oradb/dialect/numbertext.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <string>

namespace oradb::dialect {

// What the NLS-dependent elements write and read: D and G the two
// characters of NLS_NUMERIC_CHARACTERS, L the text of NLS_CURRENCY.
// Oracle's defaults for the territory AMERICA.
struct NumberSymbols {
    QChar decimal = QLatin1Char('.');
    QChar group = QLatin1Char(',');
    QString currency = QStringLiteral("$");
};

// A number format model, read once for any number of values: TO_CHAR(n,
// model) and TO_NUMBER(text, model) with the elements 9 0 . , D G $ L S MI PR
// EEEE X and the FM modifier.
class NumberModel {
public:
    // ORA-01481 for a model Oracle refuses; ORA-03001 naming an element
    // Oracle knows and this engine does not implement.
    explicit NumberModel(QStringView model);

    // The value as the model writes it; a value the model cannot hold is
    // as many '#' as the model is wide.
    QString format(const Decimal &value, const NumberSymbols &symbols) const;
    // The number the text holds as the model lays it out; ORA-01722 when it
    // does not follow the model.
    Number read(QStringView text, const NumberSymbols &symbols) const;

    enum class Sign { Floating, LeadingS, TrailingS, TrailingMinus, Brackets };

private:
    void readSignElements(QStringView upper, qsizetype &at, qsizetype &end);
    void readElement(QChar c, bool lowerX);
    void readSeparator(bool nls);
    void checkElementsTogether() const;
    QString formatDigits(const Decimal &value) const;
    QString formatScientific(const Decimal &value) const;
    QString formatHex(const Decimal &value) const;
    QString withSign(const QString &digits, bool negative, const NumberSymbols &symbols) const;
    QString overflow() const { return QString(m_width, QLatin1Char('#')); }
    QString padded(const QString &text) const;
    int integerPositions() const;
    int forcedIntegerDigits() const;

    bool m_fillMode = false;
    Sign m_sign = Sign::Floating;
    bool m_dollar = false;
    bool m_localCurrency = false;
    std::optional<bool> m_nlsSeparators; // G and D rather than ',' and '.'; unset without separators
    bool m_scientific = false;
    int m_hexDigits = 0; // X elements, after any leading 0s
    bool m_lowerHex = false;
    std::string m_integerPart; // '9', '0' and ',' for either group separator
    bool m_hasPoint = false;
    std::string m_fractionPart; // '9' and '0'
    int m_width = 0; // what the value takes without FM, and the '#'s of an overflow
};

// What ORA-03001 calls the first element of `model` that Oracle knows and
// this engine does not implement ("number format element RN"), or nothing.
std::optional<QString> unimplementedNumberElement(QStringView model);

} // namespace oradb::dialect
