#pragma once

#include <QtGlobal>

// Qt reports each picture it cannot decode as a warning; at thousands of
// inputs a second they would bury the fuzzer's own report.
inline void silenceQtMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}
