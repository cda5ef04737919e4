/*
 * Parses the nlsparam argument of the conversion functions into a list of NAME = value settings,
 * using a small cursor-based reader. numberSymbols overlays the number settings on the session's
 * symbols. dateLanguage matches a single NLS_DATE_LANGUAGE against kLanguages. nlsParameters lists
 * the session's NLS values. Malformed text and settings a conversion does not take give ORA-12702.
 * Those the engine does not support give ORA-03001.
 */
#include "platform/oradb/dialect/nlsparameters.h"

#include "platform/oradb/dialect/functions.h"

#include "platform/oradb/oraerror.h"

#include <utility>
#include <vector>

namespace oradb::dialect {
namespace {

[[noreturn]] void invalidParameters()
{
    throw OraError(12702, QStringLiteral("invalid NLS parameter string used in SQL function"));
}

[[noreturn]] void unimplemented(const QString &what)
{
    throw OraError(3001, QStringLiteral("unimplemented feature: %1").arg(what));
}

struct Setting {
    QString name; // upper case
    QString value; // as written, without its quotes
};

// The languages this engine has the month and day names of.
struct LanguageName {
    DateLanguage language;
    const char *name;
};
// The one table both directions use: dateLanguage looks a name up here and dateLanguageName does
// the reverse, so a further language needs one row.
constexpr LanguageName kLanguages[] = {
    { DateLanguage::American, "AMERICAN" },
    { DateLanguage::BrazilianPortuguese, "BRAZILIAN PORTUGUESE" },
};

// Reads NAME = value NAME = 'value' ... ; a value in quotes may hold blanks.
class SettingsReader {
public:
    explicit SettingsReader(QStringView text)
        : m_text(text)
    {
    }

    // Repeats name, '=' and value, with optional blanks between them, until the text runs out.
    // Empty or all-blank text gives no settings. Repeated names are all kept in order, so in
    // numberSymbols a later setting overrides an earlier one.
    std::vector<Setting> read()
    {
        std::vector<Setting> settings;
        skipBlanks();
        while (m_at < m_text.size()) {
            Setting setting;
            setting.name = name();
            skipBlanks();
            if (!accept(QLatin1Char('=')))
                invalidParameters();
            skipBlanks();
            setting.value = value();
            skipBlanks();
            settings.push_back(std::move(setting));
        }
        return settings;
    }

private:
    // A name is letters and underscores only, so a digit or '=' where a name should start gives
    // ORA-12702. Upper-casing makes the later name matches case-insensitive.
    QString name()
    {
        const qsizetype start = m_at;
        while (m_at < m_text.size() && (m_text[m_at].isLetter() || m_text[m_at] == QLatin1Char('_')))
            ++m_at;
        if (m_at == start)
            invalidParameters();
        return m_text.sliced(start, m_at - start).toString().toUpper();
    }

    // A quoted value runs to the next quote, so it may hold blanks but not a quote, and '' gives
    // an empty value. An unquoted value runs to the next blank, so in A=x B=y the blank is what
    // ends x.
    QString value()
    {
        if (accept(QLatin1Char('\''))) {
            const qsizetype end = m_text.indexOf(QLatin1Char('\''), m_at);
            if (end < 0)
                invalidParameters();
            // Nothing is required after the closing quote, so the next name may follow it
            // directly.
            QString quoted = m_text.sliced(m_at, end - m_at).toString();
            m_at = end + 1;
            return quoted;
        }
        const qsizetype start = m_at;
        while (m_at < m_text.size() && !m_text[m_at].isSpace())
            ++m_at;
        if (m_at == start)
            invalidParameters();
        return m_text.sliced(start, m_at - start).toString();
    }

    bool accept(QChar c)
    {
        if (m_at >= m_text.size() || m_text[m_at] != c)
            return false;
        ++m_at;
        return true;
    }

    void skipBlanks()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
    }

    QStringView m_text;
    qsizetype m_at = 0;
};

// Two different characters, neither a digit nor one a number's sign is written with.
void checkNumericCharacters(const QString &value)
{
    // ",." is accepted, giving decimal ',' and group '.'. "..", "1,", "-." and any value that is
    // not exactly two characters give ORA-12702.
    static const QString kSignCharacters = QStringLiteral("+-<>");
    if (value.size() != 2 || value[0] == value[1])
        invalidParameters();
    for (const QChar c : value) {
        if (c.isDigit() || kSignCharacters.contains(c))
            invalidParameters();
    }
}

} // namespace

NumberSymbols numberSymbols(QStringView nlsParameters, const NumberSymbols &session)
{
    // NLS_CURRENCY may be 1 to 10 characters, the same room the L element keeps in a number
    // model's width.
    constexpr qsizetype kLongestCurrency = 10;
    // Starts from a copy of the session's symbols, so a setting that is left out keeps the
    // session's value.
    NumberSymbols symbols = session;
    for (const Setting &setting : SettingsReader(nlsParameters).read()) {
        if (setting.name == QLatin1String("NLS_NUMERIC_CHARACTERS")) {
            checkNumericCharacters(setting.value);
            symbols.decimal = setting.value[0];
            symbols.group = setting.value[1];
        } else if (setting.name == QLatin1String("NLS_CURRENCY")) {
            if (setting.value.isEmpty() || setting.value.size() > kLongestCurrency)
                invalidParameters();
            symbols.currency = setting.value;
        } else if (setting.name == QLatin1String("NLS_ISO_CURRENCY")) {
            // NLS_ISO_CURRENCY is recognised only so that it gives ORA-03001 rather than
            // ORA-12702.
            unimplemented(setting.name);
        } else {
            invalidParameters();
        }
    }
    return symbols;
}

DateLanguage dateLanguage(QStringView nlsParameters)
{
    const std::vector<Setting> settings = SettingsReader(nlsParameters).read();
    // Exactly one setting is accepted here, and it must be NLS_DATE_LANGUAGE, so number settings
    // in a date conversion's argument give ORA-12702.
    if (settings.size() != 1 || settings[0].name != QLatin1String("NLS_DATE_LANGUAGE"))
        invalidParameters();
    // Upper-cased before matching, so 'american' is accepted. The name is compared whole, blanks
    // included, and an unquoted value stops at a blank, so BRAZILIAN PORTUGUESE must be written in
    // quotes.
    const QString name = settings[0].value.toUpper();
    for (const LanguageName &known : kLanguages) {
        if (name == QLatin1String(known.name))
            return known.language;
    }
    // unimplemented never returns, so no value is needed after the loop.
    unimplemented(QStringLiteral("NLS_DATE_LANGUAGE %1").arg(name));
}

QString dateLanguageName(DateLanguage language)
{
    for (const LanguageName &known : kLanguages) {
        if (known.language == language)
            return QString::fromLatin1(known.name);
    }
    // Empty for a language that is not in kLanguages.
    return QString();
}

// Besides the date format and language and the number symbols, the engine
// compares and sorts text by its characters' codes and knows only the
// Gregorian calendar: Oracle's defaults for an American session.
std::vector<std::pair<QString, QString>> SessionEnvironment::nlsParameters() const
{
    // The numeric characters are rebuilt as decimal then group, the order numberSymbols reads them
    // in, so the value can be passed back as an nlsparam setting.
    return {
        { QStringLiteral("NLS_LANGUAGE"), QStringLiteral("AMERICAN") },
        { QStringLiteral("NLS_TERRITORY"), QStringLiteral("AMERICA") },
        { QStringLiteral("NLS_CURRENCY"), numberSymbols.currency },
        { QStringLiteral("NLS_NUMERIC_CHARACTERS"), QString(numberSymbols.decimal) + numberSymbols.group },
        { QStringLiteral("NLS_CALENDAR"), QStringLiteral("GREGORIAN") },
        { QStringLiteral("NLS_DATE_FORMAT"), dateFormat },
        { QStringLiteral("NLS_DATE_LANGUAGE"), dateLanguageName(dateLanguage) },
        { QStringLiteral("NLS_SORT"), QStringLiteral("BINARY") },
        { QStringLiteral("NLS_COMP"), QStringLiteral("BINARY") },
        { QStringLiteral("NLS_LENGTH_SEMANTICS"), QStringLiteral("CHAR") },
    };
}

} // namespace oradb::dialect
