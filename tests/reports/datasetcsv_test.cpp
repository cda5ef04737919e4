/*
 * Checks the CSV export of client data sets. Each test opens a data set over a statement run on
 * the session's connection, or over a report run on the plant fixture, and compares the exact
 * bytes written. The expected output has a leading byte order mark, semicolons between fields,
 * CRLF line ends, commas as decimal points and day-first dates. The last test checks that a batch
 * of files is written all or nothing.
 */
#include "datasetrows.h"
#include "plantfixture.h"

#include "platform/db/query.h"
#include "reports/datasetcsv.h"
#include "reports/reportrun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Every expected output begins with these bytes, before the header row.
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

class DataSetCsv : public PlantFixture {
protected:
    // Builds the query, provider and client data set chain on the global connection and opens it,
    // so the export sees the statement's rows the way a report does; each call runs a fresh query.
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
    // One row traced: 'a;b' holds the separator, so it is quoted; the inner quotes of diz "oi" are
    // doubled inside quotes; 1234.5 becomes 1234,5; NULL becomes an empty field; the date prints
    // as 15/03/2026.
    EXPECT_EQ(csvOf("SELECT 'a;b' TEXTO, 'diz \"oi\"' CITACAO, 1234.5 VALOR, 7 INTEIRO, NULL VAZIO, "
                    "TO_DATE('15/03/2026', 'DD/MM/YYYY') DIA FROM DUAL"),
        kBom
            + QByteArray("TEXTO;CITACAO;VALOR;INTEIRO;VAZIO;DIA\r\n"
                         "\"a;b\";\"diz \"\"oi\"\"\";1234,5;7;;15/03/2026\r\n"));
}

// A spreadsheet would run these as formulas; numbers the report writes keep their sign.
TEST_F(DataSetCsv, WritesTextThatLooksLikeAFormulaAsText)
{
    // Each case is a select list for one column named C and its whole expected file without the
    // mark. Text that starts with =, +, -, @ or a tab gets a leading apostrophe, and when the
    // prefixed text also holds a CR or a semicolon it is quoted as well. 'a=b', with = past the
    // first character, is left bare, as are the numeric values -1.5 and -7. The last case shows
    // that a heading named =SOMA is prefixed like a value.
    const struct {
        const char *select;
        const char *csv;
    } cases[] = {
        { "'=1+1' C", "C\r\n'=1+1\r\n" },
        { "'+55 17 3322' C", "C\r\n'+55 17 3322\r\n" },
        { "'-10' C", "C\r\n'-10\r\n" },
        { "'@SOMA(A1)' C", "C\r\n'@SOMA(A1)\r\n" },
        { "'\tx' C", "C\r\n'\tx\r\n" },
        { "'\r=1' C", "C\r\n\"'\r=1\"\r\n" },
        { "'=A1;B1' C", "C\r\n\"'=A1;B1\"\r\n" },
        { "'a=b' C", "C\r\na=b\r\n" },
        { "-1.5 C", "C\r\n-1,5\r\n" },
        { "-7 C", "C\r\n-7\r\n" },
        { "1 \"=SOMA\"", "'=SOMA\r\n1\r\n" },
    };
    // The select text is streamed with the failure, so a failing case names itself.
    for (const auto &c : cases)
        EXPECT_EQ(csvOf(QStringLiteral("SELECT %1 FROM DUAL").arg(c.select)), kBom + QByteArray(c.csv)) << c.select;
}

TEST_F(DataSetCsv, KeepsTheColumnsOfTheSynthesis)
{
    reports::ReportFilter filtro;
    filtro.dataInicio = filtro.dataFim = QDate(2026, 3, 15);
    filtro.dataAbateInicio = filtro.dataAbateFim = QDate(2026, 3, 14);
    filtro.idLinhaProducao = 10;
    reports::ReportRun relatorio;
    relatorio.run(filtro);
    // The expected text goes through toUtf8 because it holds accented letters, so the export is
    // checked as UTF-8; 150,75 kg over 2 boxes gives the 75,375 average.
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

// The second target lies in a folder that does not exist, so the batch throws. The first file
// could have been written, but it must not stay behind either.
TEST_F(DataSetCsv, AFileThatCannotBeWrittenLeavesNoFileOfTheRun)
{
    db::Query query(session::Global_Library->DBXConnection);
    query.sql() << "SELECT 1 UM FROM DUAL";
    db::DataSetProvider provider(query);
    db::ClientDataSet dataSet(provider);
    dataSet.open();
    QTemporaryDir dir;
    // Hidden entries are listed too, so a leftover temporary file would also fail the check.
    const auto entries
        = [&dir] { return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden); };
    EXPECT_THROW(
        reports::writeDataSetCsvFiles(
            { { dataSet, dir.filePath("relatorio.csv") }, { dataSet, dir.filePath("falta/relatorio.csv") } }, {}),
        sys::OutputFileError);
    EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();

    // With both paths writable, the same call leaves exactly the two named files.
    reports::writeDataSetCsvFiles({ { dataSet, dir.filePath("a.csv") }, { dataSet, dir.filePath("b.csv") } }, {});
    EXPECT_EQ(entries(), QStringList({ "a.csv", "b.csv" }));
}

} // namespace
