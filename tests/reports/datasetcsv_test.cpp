#include "datasetrows.h"
#include "plantfixture.h"

#include "platform/db/query.h"
#include "reports/datasetcsv.h"
#include "reports/reportrun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

class DataSetCsv : public PlantFixture {
protected:
    QByteArray csvOf(const QString &statement)
    {
        db::Query query(session::Global_Library->DBXConnection);
        query.sql() << statement;
        db::DataSetProvider provider(query);
        db::ClientDataSet dataSet(provider);
        dataSet.open();
        return reports::dataSetCsv(dataSet);
    }
};

TEST_F(DataSetCsv, WritesValuesAsExcelInBrazilianPortugueseReadsThem)
{
    EXPECT_EQ(csvOf("SELECT 'a;b' TEXTO, 'diz \"oi\"' CITACAO, 1234.5 VALOR, 7 INTEIRO, NULL VAZIO, "
                    "TO_DATE('15/03/2026', 'DD/MM/YYYY') DIA FROM DUAL"),
        kBom
            + QByteArray("TEXTO;CITACAO;VALOR;INTEIRO;VAZIO;DIA\r\n"
                         "\"a;b\";\"diz \"\"oi\"\"\";1234,5;7;;15/03/2026\r\n"));
}

TEST_F(DataSetCsv, KeepsTheColumnsOfTheSynthesis)
{
    reports::ReportFilter filtro;
    filtro.dataInicio = filtro.dataFim = QDate(2026, 3, 15);
    filtro.dataAbateInicio = filtro.dataAbateFim = QDate(2026, 3, 14);
    filtro.idLinhaProducao = 10;
    reports::ReportRun relatorio;
    relatorio.run(filtro);
    EXPECT_EQ(reports::dataSetCsv(relatorio.cds_Relatorio),
        kBom
            + QString("SIF;CODIGO_RASTREABILIDADE;VOLUME;PESO;MEDIA_VOLUME;MEDIA_PECAS;DATA_PRODUCAO;"
                      "CODIGO_PRODUTO;DESCRICAO_PRODUTO;CONSERVACAO;DESTINO;TIPO_PROCESSO;PROCESSO;NOME_USUARIO;"
                      "QUANTIDADE;OP\r\n"
                      "Serviço de Inspeção Federal - SIF 2222 - Barretos;2222-260315;2;150,75;75,375;10,05;"
                      "15/03/2026;101;Contrafile;Resfriado;Europa;D;"
                      "Rastreabilidade - Síntese de Desossa (Produção);APP;15;500\r\n")
                  .toUtf8());
}

TEST_F(DataSetCsv, AFileThatCannotBeWrittenLeavesNothingBehind)
{
    db::Query query(session::Global_Library->DBXConnection);
    query.sql() << "SELECT 1 UM FROM DUAL";
    db::DataSetProvider provider(query);
    db::ClientDataSet dataSet(provider);
    dataSet.open();
    QTemporaryDir dir;
    EXPECT_THROW(reports::writeDataSetCsv(dataSet, dir.filePath("falta/relatorio.csv")), std::runtime_error);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    reports::writeDataSetCsv(dataSet, dir.filePath("relatorio.csv"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList({ "relatorio.csv" }));
}

} // namespace
