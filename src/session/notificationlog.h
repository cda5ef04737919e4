#pragma once

#include "platform/sys/formatsettings.h"

#include <QDateTime>
#include <QString>

namespace session {

// The notification log: one text file per prefix and day in the folder
// "LogPDV" beside the host program, in Windows-1252 with CR LF line ends.
//
// A text holding "INICIO" opens a block and one holding "FIM" closes it (with
// an empty line after it); both are written as they are. Any other text is
// written behind the date and time. The words are matched in upper case,
// anywhere in the text.

// Where and when one line is written; the session data module's SaveLog
// fills it from the running process.
struct NotificationLogContext {
    QString hostFolder; // ends with a path separator
    QDateTime now; // local time
    sys::FormatSettings formatSettings;
};

// Appends the text to "<hostFolder>LogPDV/<prefix>yymmdd.txt", the prefix
// being `nome` or "Notificacoes_" when it is empty. A folder that cannot be
// created ends the call without writing; any other failure raises
// sys::InOutError.
void appendNotification(const QString &msg, const QString &nome, const NotificationLogContext &context);

// The context of a line written now, beside the running program's executable.
NotificationLogContext currentNotificationLogContext();

} // namespace session
