#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace reports {

// What the user chose in the report window: the line, the two periods with
// their check boxes, the piece-type boxes and the lines of the two memos as
// typed. The captions of the memo labels go to the printed header.
struct ReportFilter {
    double idLinhaProducao = 0;
    QString linhaProducao = QStringLiteral("<Todas>");

    QDate dataInicio;
    QDate dataFim;
    bool filtrarDataProducao = true;
    QDate dataAbateInicio;
    QDate dataAbateFim;
    bool filtrarDataAbate = false;

    bool traseiro = true;
    bool pontaAgulha = true;
    bool dianteiro = true;

    QStringList ordensProducao;
    QString lblOrdemProducao = QStringLiteral("<Todas>");
    QStringList destinos;
    QString lblDestinos = QStringLiteral("<Todos>");
};

} // namespace reports
