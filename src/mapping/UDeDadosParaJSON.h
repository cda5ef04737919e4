#pragma once

#include <QString>

// The kind in which a traceability record field is written in JSON.
enum class TJSONTipoCampo {
    tpString,
    tpNumeric,
    tpInteger,
    tpBoolean,
    tpDate,
    tpDateTime,
    tpMoney,
};

// One mapping: the dataset column that supplies a value, the field of the
// ECOTRACE traceability record that receives it, and its JSON kind.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString &ANomeColunaDataSet, const QString &ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon);

    const QString &NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void setNomeColunaDataSet(const QString &value) { FNomeColunaDataSet = value; }

    const QString &NomeColunaAPI() const { return FNomeColunaAPI; }
    void setNomeColunaAPI(const QString &value) { FNomeColunaAPI = value; }

    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void setTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};
