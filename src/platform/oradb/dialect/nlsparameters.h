#pragma once

#include "platform/oradb/dialect/dateformat.h"
#include "platform/oradb/dialect/numberformat.h"

#include <QString>
#include <QStringView>

namespace oradb::dialect {

// The 'nlsparam' argument of TO_CHAR and TO_NUMBER: settings written
// NAME = 'value' one after another, as in
// 'NLS_NUMERIC_CHARACTERS = '',.'' NLS_CURRENCY = ''R$'''.
// A parameter the conversion does not take, or a value Oracle refuses, is
// ORA-12702; one Oracle takes and this engine does not implement is ORA-03001.

// The symbols of a number conversion: the session's, changed by the
// NLS_NUMERIC_CHARACTERS and NLS_CURRENCY the argument names.
NumberSymbols numberSymbols(QStringView nlsParameters, const NumberSymbols &session);
// The language of a date conversion's NLS_DATE_LANGUAGE.
DateLanguage dateLanguage(QStringView nlsParameters);

// The language's name as NLS_DATE_LANGUAGE gives it ("AMERICAN").
QString dateLanguageName(DateLanguage language);

} // namespace oradb::dialect
