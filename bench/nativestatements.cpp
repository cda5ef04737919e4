/*
 * Builds the report's SQLite statements as text. Each public function returns a raw SQL string
 * whose %N markers are filled with fragments from the helpers, so logic such as the line and entry
 * filters is written once and placed in both report statements. The statements read their lists
 * from temp.clausula_in by key: 1 holds order ids, 2 reference numbers, and 3 destination codes in
 * CARACTER. That table must be filled before they run.
 */
#include "nativestatements.h"

#include <QStringList>

namespace {

// The host's FORMATA_COD_RASTREABILIDADE: the SIF number as four digits, a
// dash and the date as YYMMDD ("2543-260315"); nothing when the SIF is not a
// whole number or the date is missing.
QString traceabilityCode(const QString &sif, const QString &date)
{
    // Concatenated rather than filled in with arg(): printf's "%04d" would
    // read as a place marker.
    return QStringLiteral("CASE WHEN ") + sif + QStringLiteral(" GLOB '[0-9]*' AND ") + sif
        + QStringLiteral(" NOT GLOB '*[^0-9]*' AND ") + date
        + QStringLiteral(" IS NOT NULL THEN printf('%04d-%s', CAST(") + sif + QStringLiteral(" AS INTEGER), substr(")
        + date + QStringLiteral(", 3, 2) || substr(") + date + QStringLiteral(", 6, 2) || substr(") + date
        + QStringLiteral(", 9, 2)) END");
}

// The host's REFORMATA_COD_RASTREABILIDADE: blanks removed, upper case, and a
// bare ten-digit code gets its dash after the SIF's four digits.
QString reformattedCode(const QString &stored)
{
    // Strips spaces, tabs and newlines, then upper-cases. The whole expression is pasted wherever
    // %1 appears below.
    const QString code
        = QStringLiteral("upper(replace(replace(replace(%1, ' ', ''), char(9), ''), char(10), ''))").arg(stored);
    // A cleaned code of exactly ten digits, such as '1234567890', becomes '1234-567890'. Any other
    // non-empty code passes through cleaned, and a code that is empty after cleaning becomes NULL
    // through nullif.
    return QStringLiteral("CASE WHEN length(%1) = 10 AND %1 NOT GLOB '*[^0-9]*'"
                          " THEN substr(%1, 1, 4) || '-' || substr(%1, 5) ELSE nullif(%1, '') END")
        .arg(code);
}

// TO_CHAR(ROUND(x, 2), 'fm90.90') with a decimal comma: two decimals always,
// and '#'s when the number needs more than two integer digits.
QString weightPerPieceText(const QString &value)
{
    // For example, 3.456 rounds to 3.46, prints as '3.46' and becomes '3,46'. A value of 99.996
    // rounds to 100.00 and so gets hashes, because the test is made after rounding.
    return QStringLiteral("CASE WHEN abs(round(%1, 2)) >= 100 THEN '######'"
                          " ELSE replace(printf('%.2f', round(%1, 2)), '.', ',') END")
        .arg(value);
}

// A filter switched by a 0/1 flag parameter: applied at 1, every row at 0.
QString switchedFilter(const QString &flag, const QString &condition)
{
    // Any flag value other than 0 or 1, NULL included, makes the whole expression false or NULL,
    // so every row is excluded.
    return QStringLiteral("((%1 = 1 AND %2) OR %1 = 0)").arg(flag, condition);
}

// Line 0 ("<Todas>") lets every line through.
QString lineFilter(const QString &line)
{
    // The parameter appears twice but, being one name, takes a single bound value.
    return QStringLiteral("(:ID_LINHA_PRODUCAO = 0 OR %1 = :ID_LINHA_PRODUCAO)").arg(line);
}

// The filters on production entries shared by both report statements.
QString entryFilters(const QString &entry, const QString &product, const QString &destination)
{
    // A product passes when its group's family carries a reference number listed under key 2.
    const QString pieceTypes
        = QStringLiteral("EXISTS (SELECT 1 FROM \"ORBEX_PCP.GRUPO\" AS g"
                         " JOIN \"ORBEX_PCP.FAMILIA\" AS f ON f.ID_FAMILIA = g.ID_FAMILIA"
                         " WHERE g.ID_GRUPO = %1.ID_GRUPO"
                         " AND f.REFERENCIA_RASTREABILIDADE IN (SELECT NUMERO FROM temp.clausula_in WHERE CHAVE = 2))")
              .arg(product);
    // A missing destination counts as 'MI', so 'MI' must be listed under key 3 for those rows to
    // pass when the destination filter is on.
    const QString destinations
        = QStringLiteral("coalesce(%1.SIGLA, 'MI') IN (SELECT CARACTER FROM temp.clausula_in WHERE CHAVE = 3)")
              .arg(destination);
    const QStringList filters = {
        switchedFilter(QStringLiteral(":FILTRAR_DATA_PRODUCAO"),
            QStringLiteral("%1.DATA_PRODUCAO BETWEEN :DATA_INICIAL AND :DATA_FINAL").arg(entry)),
        switchedFilter(QStringLiteral(":FILTRAR_DATA_ABATE"),
            QStringLiteral("%1.DATA_ABATE BETWEEN :DATA_ABATE_INICIAL AND :DATA_ABATE_FINAL").arg(entry)),
        switchedFilter(QStringLiteral(":FILTRAR_TIPO_PECA"), pieceTypes),
        switchedFilter(QStringLiteral(":FILTRAR_DESTINO"), destinations),
        QStringLiteral("%1.ID_ITEM_LOTE_DEVOLUCAO IS NULL").arg(entry),
        QStringLiteral("%1.ID_ITEM_RECEPCAO_PRODUTO IS NULL").arg(entry),
    };
    // The conditions are joined with AND, so a row must pass every switched filter and have both
    // links empty.
    return filters.join(QStringLiteral("\n   AND "));
}

} // namespace

QString nativeInListDdl()
{
    // Two statements separated by ';'. The native connection runs them in one exec, and the ODBC
    // path splits them on that character. The index leads on CHAVE, to serve the 'WHERE CHAVE = n'
    // lookups and the joins on NUMERO.
    return QStringLiteral(R"sql(
CREATE TEMP TABLE clausula_in (
    CHAVE    INTEGER NOT NULL,
    NUMERO   NUMERIC,
    DATA     TEXT,
    CARACTER TEXT
);
CREATE INDEX temp.clausula_in_chave ON clausula_in (CHAVE, NUMERO);
)sql");
}

QString nativePreselectionSql()
{
    // Lists each order id that has at least one production entry, once, with NULLs dropped.
    return QStringLiteral(R"sql(
SELECT DISTINCT l.ID_TABELA_PCP
  FROM "ORBEX_PCP.LOTE_ENTRADA" AS l
 WHERE l.ID_TABELA_PCP IS NOT NULL
)sql");
}

QString nativeSynthesisSql()
{
    // The arguments fill %1 to %5 in one pass, so the '%04d' inside an inserted fragment is not
    // read as a marker. total() returns a float, so total(l.PESO)/count(*) divides as reals: with
    // integer weights 7 over 2 rows it gives 3.5, not 3. The outer query only formats media_pecas
    // and orders the columns. The CAST to NUMERIC makes codigo_produto sort as a number.
    return QStringLiteral(R"sql(
SELECT v.sif, v.codigo_rastreabilidade, v.volume, v.peso, v.media_volume,
       %1 AS media_pecas,
       v.data_producao, v.codigo_produto, v.descricao_produto, v.conservacao, v.destino,
       v.tipo_processo, v.processo, v.nome_usuario, v.quantidade, v.op
  FROM (
SELECT 'Serviço de Inspeção Federal - SIF ' ||
       CASE WHEN lp.SIF IS NOT NULL AND lp.LOCAL_PRODUCAO IS NOT NULL THEN lp.SIF || ' - ' || lp.LOCAL_PRODUCAO
            ELSE coalesce(emp.SIF, '') || ' - ' || coalesce(lp.LOCAL_PRODUCAO, coalesce(emp.CIDADE, '') || '-' || coalesce(emp.UF, ''))
       END AS sif,
       CASE WHEN coalesce(i.RASTREABILIDADE, 'X') = 'X' THEN %2 ELSE %3 END AS codigo_rastreabilidade,
       round(sum(l.QUANTIDADE), 2) AS quantidade,
       count(*) AS volume,
       sum(l.PESO) AS peso,
       total(l.PESO) / count(*) AS media_volume,
       total(l.PESO) / total(l.QUANTIDADE) AS media_pecas,
       l.DATA_PRODUCAO AS data_producao,
       CAST(p.CODIGO_PRODUTO AS NUMERIC) AS codigo_produto,
       p.DESCRICAO AS descricao_produto,
       coalesce(t.DESCRICAO, '-') AS conservacao,
       coalesce(d.DESCRICAO, 'MI') AS destino,
       lp.TIPO_PROCESSO AS tipo_processo,
       CASE lp.TIPO_PROCESSO WHEN 'M' THEN 'Rastreabilidade - Síntese de Miúdo (Produção)'
                             WHEN 'D' THEN 'Rastreabilidade - Síntese de Desossa (Produção)' END AS processo,
       :USUARIO AS nome_usuario,
       tp.ID_TABELA_PCP AS op
  FROM temp.clausula_in AS filtro_op
  JOIN "ORBEX_PCP.TABELA_PCP" AS tp ON tp.ID_TABELA_PCP = filtro_op.NUMERO
  JOIN "ORBEX_PCP.LOTE_ENTRADA" AS l ON l.ID_TABELA_PCP = tp.ID_TABELA_PCP
  JOIN "ORBEX_PCP.ITEM_TABELA_PCP" AS i ON i.ID_ITEM_TABELA_PCP = l.ID_ITEM_TABELA_PCP AND i.ID_TABELA_PCP = tp.ID_TABELA_PCP
  JOIN "ORBEX_VEN.PRODUTO" AS p ON p.SEQUENCIAL_PRODUTO = i.SEQUENCIAL_PRODUTO
  JOIN "ORBEX_VEN.TIPO_CONSERVACAO" AS t ON t.ID_TIPO_CONSERVACAO = p.ID_TIPO_CONSERVACAO
  JOIN "ORBEX_PCP.LINHA_PRODUCAO" AS lp ON lp.ID_LINHA_PRODUCAO = tp.ID_LINHA_PRODUCAO
  JOIN "ORBEX_FIS.EMPRESA" AS emp ON emp.CODIGO_EMPRESA = lp.CODIGO_EMPRESA
  LEFT JOIN "ORBEX_VEN.ORDEM_VENDA" AS o ON o.ID_ORDEM_VENDA = i.ID_ORDEM_VENDA
  LEFT JOIN "ORBEX_PEC.DESTINO_ABATE" AS d ON d.ID_DESTINO_ABATE = o.ID_DESTINO_ABATE
 WHERE filtro_op.CHAVE = 1
   AND %4
   AND %5
 GROUP BY emp.SIF, emp.CIDADE, emp.UF, lp.SIF, lp.LOCAL_PRODUCAO, lp.TIPO_PROCESSO, l.DATA_PRODUCAO,
          p.CODIGO_PRODUTO, p.DESCRICAO, coalesce(t.DESCRICAO, '-'), coalesce(d.DESCRICAO, 'MI'),
          i.DATA_ABATE, i.RASTREABILIDADE, i.CODIGO_EMPRESA, tp.ID_TABELA_PCP, lp.CODIGO_EMPRESA,
          l.CODIGO_SIF, l.DATA_IMPRESSA
       ) AS v
 ORDER BY v.tipo_processo, v.data_producao, v.codigo_produto
)sql")
        .arg(weightPerPieceText(QStringLiteral("v.media_pecas")),
            traceabilityCode(QStringLiteral("coalesce(l.CODIGO_SIF, lp.SIF)"), QStringLiteral("l.DATA_IMPRESSA")),
            reformattedCode(QStringLiteral("i.RASTREABILIDADE")), lineFilter(QStringLiteral("lp.ID_LINHA_PRODUCAO")),
            entryFilters(QStringLiteral("l"), QStringLiteral("p"), QStringLiteral("d")));
}

QString nativeEntriesSql()
{
    // %1 and %2 both get the line filter, once for the outer lp and once for the lp inside the IN
    // subquery. %3 gets the entry filters on that subquery's l, p and d. The inner DISTINCT drops
    // rows that the joins repeat. Keeping id_pesagem_desossa among its columns keeps separate
    // weighings apart, so the outer count(*) counts weighings per group. The inner join on da
    // drops weighings whose class resolves to NULL. DESC on data_abate works because dates are
    // year-first text.
    return QStringLiteral(R"sql(
SELECT descricao, ordem, tipo, sif, data_abate, procedencia, classificado_abate, classificacao_rastreabilidade, op,
       count(*) AS total,
       sum(peso) AS peso
  FROM (
SELECT DISTINCT 1 AS ordem,
       da.DESCRICAO AS tipo,
       coalesce(tr.SIF, le.CODIGO_SIF, emp.SIF) AS sif,
       f.REFERENCIA_RASTREABILIDADE AS referencia_rastreabilidade,
       CASE WHEN q.ID_QUARTEIO IS NULL OR f.REFERENCIA_RASTREABILIDADE IS NULL THEN p.CODIGO_PRODUTO || ' - ' || p.DESCRICAO
            ELSE CASE f.REFERENCIA_RASTREABILIDADE WHEN 1 THEN 'TRASEIRO' WHEN 2 THEN 'PONTA DE AGULHA' WHEN 3 THEN 'DIANTEIRO' END
       END AS descricao,
       r.SEQUENCIA_ABATE AS sequencia_abate,
       coalesce(r.DATA_ABATE, le.DATA_ABATE) AS data_abate,
       pro.DESCRICAO AS procedencia,
       coalesce(pd.PESO, 0) AS peso,
       coalesce(tr.CLASSIFICADO_ABATE, da.CLASSIFICADO_ABATE) AS classificado_abate,
       coalesce(tr.CLASSIFICACAO_RASTREABILIDADE, da.CLASSIFICACAO_RASTREABILIDADE) AS classificacao_rastreabilidade,
       pd.ID_PESAGEM_DESOSSA AS id_pesagem_desossa,
       tp.ID_TABELA_PCP AS op
  FROM temp.clausula_in AS filtro_op
  JOIN "ORBEX_PCP.TABELA_PCP" AS tp ON tp.ID_TABELA_PCP = filtro_op.NUMERO
  JOIN "ORBEX_PCP.ORDEM_PRODUCAO" AS op ON op.ID_TABELA_PCP = tp.ID_TABELA_PCP
  JOIN "ORBEX_PEC.PESAGEM_DESOSSA" AS pd ON pd.ID_ORDEM_PRODUCAO = op.ID_ORDEM_PRODUCAO
  JOIN "ORBEX_PCP.LOTE_ENTRADA" AS le ON le.ID_LOTE_ENTRADA = pd.ID_LOTE_ENTRADA
  JOIN "ORBEX_VEN.PRODUTO" AS p ON p.SEQUENCIAL_PRODUTO = pd.SEQUENCIAL_PRODUTO
  JOIN "ORBEX_MAT.MATERIAL" AS m ON m.CODIGO_MATERIAL = p.CODIGO_MATERIAL
  JOIN "ORBEX_PCP.PROCEDENCIA" AS pro ON pro.ID_PROCEDENCIA = op.ID_PROCEDENCIA
  JOIN "ORBEX_PCP.LINHA_PRODUCAO" AS lp ON lp.ID_LINHA_PRODUCAO = tp.ID_LINHA_PRODUCAO
  JOIN "ORBEX_FIS.EMPRESA" AS emp ON emp.CODIGO_EMPRESA = lp.CODIGO_EMPRESA
  LEFT JOIN "ORBEX_PEC.PARAMETROS" AS par ON par.CODIGO_EMPRESA = emp.CODIGO_EMPRESA
  LEFT JOIN "ORBEX_PCP.FAMILIA" AS f ON f.ID_FAMILIA = tp.ID_FAMILIA
  LEFT JOIN "ORBEX_PEC.REGISTRO_ABATE" AS r ON r.ID_REGISTRO_ABATE = pd.ID_REGISTRO_ABATE
  LEFT JOIN "ORBEX_PEC.LOTE_ABATE" AS la ON la.ID_LOTE_ABATE = r.ID_LOTE_ABATE
  LEFT JOIN "ORBEX_PCP.QUARTEIO" AS q ON q.ID_LOTE_ENTRADA = pd.ID_LOTE_ENTRADA
  LEFT JOIN (
        SELECT DISTINCT rr.SIF AS SIF, le.ID_LOTE_ENTRADA AS ID_LOTE_ENTRADA, e.CIDADE AS CIDADE, e.UF AS UF,
               da.DESCRICAO AS DESCRICAO, da.CLASSIFICADO_ABATE AS CLASSIFICADO_ABATE,
               da.CLASSIFICACAO_RASTREABILIDADE AS CLASSIFICACAO_RASTREABILIDADE, le.DATA_ABATE AS DATA_ABATE
          FROM "ORBEX_PCP.RECEPCAO_ITEM_RASTREADO" AS rr
          JOIN "ORBEX_VEN.RECEPCAO_PRODUTO" AS rp ON rp.ID_RECEPCAO_PRODUTO = rr.ID_RECEPCAO_PRODUTO
          JOIN "ORBEX_PEC.DESTINO_ABATE" AS da ON da.ID_DESTINO_ABATE = rp.ID_DESTINO_ABATE
          JOIN "ORBEX_VEN.ITEM_RECEPCAO_PRODUTO" AS ip ON ip.ID_RECEPCAO_ITEM_RASTREADO = rr.ID_RECEPCAO_ITEM_RASTREADO
          JOIN "ORBEX_PCP.LOTE_ENTRADA" AS le ON le.ID_ITEM_RECEPCAO_PRODUTO = ip.ID_ITEM_RECEPCAO_PRODUTO
          LEFT JOIN "ORBEX_FIS.EMPRESA" AS e ON e.SIF = rr.SIF
       ) AS tr ON tr.ID_LOTE_ENTRADA = q.ID_LOTE_ENTRADA
  -- The slaughter class: the received lot's, else the side's (when the
  -- company downgrades sides one by one) or the animal's, else the lot's.
  JOIN "ORBEX_PEC.DESTINO_ABATE" AS da ON da.ID_DESTINO_ABATE = coalesce(
        le.PROCEDENCIA,
        CASE WHEN coalesce(par.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1
             THEN CASE WHEN q.BANDA = 1 THEN r.PROCEDENCIA_FINAL ELSE r.PROCEDENCIA_FINAL_B END
             ELSE r.PROCEDENCIA_FINAL END,
        la.ID_DESTINO_ABATE)
 WHERE filtro_op.CHAVE = 1
   AND %1
   AND op.ID_TABELA_PCP IN (
        SELECT l.ID_TABELA_PCP
          FROM temp.clausula_in AS filtro_l
          JOIN "ORBEX_PCP.LOTE_ENTRADA" AS l ON l.ID_TABELA_PCP = filtro_l.NUMERO
          JOIN "ORBEX_PCP.LINHA_PRODUCAO" AS lp ON lp.ID_LINHA_PRODUCAO = l.ID_LINHA_PRODUCAO
          JOIN "ORBEX_FIS.EMPRESA" AS emp ON emp.CODIGO_EMPRESA = lp.CODIGO_EMPRESA
          JOIN "ORBEX_VEN.PRODUTO" AS p ON p.SEQUENCIAL_PRODUTO = l.SEQUENCIAL_PRODUTO
          JOIN "ORBEX_PCP.ITEM_TABELA_PCP" AS i ON i.ID_ITEM_TABELA_PCP = l.ID_ITEM_TABELA_PCP
          LEFT JOIN "ORBEX_VEN.TIPO_CONSERVACAO" AS t ON t.ID_TIPO_CONSERVACAO = p.ID_TIPO_CONSERVACAO
          LEFT JOIN "ORBEX_VEN.ORDEM_VENDA" AS o ON o.ID_ORDEM_VENDA = i.ID_ORDEM_VENDA
          LEFT JOIN "ORBEX_PEC.DESTINO_ABATE" AS d ON d.ID_DESTINO_ABATE = o.ID_DESTINO_ABATE
          LEFT JOIN "ORBEX_PCP.GRUPO" AS gr ON gr.ID_GRUPO = p.ID_GRUPO
         WHERE filtro_l.CHAVE = 1
           AND %2
           AND l.ESPECIE_MOVIMENTO <> 'DEV'
           AND %3
         GROUP BY l.ID_TABELA_PCP)
 ) AS entradas
 GROUP BY descricao, ordem, tipo, sif, data_abate, procedencia, classificado_abate, classificacao_rastreabilidade, op
 ORDER BY descricao, tipo, classificacao_rastreabilidade, op, data_abate DESC, ordem, sif, procedencia
)sql")
        .arg(lineFilter(QStringLiteral("lp.ID_LINHA_PRODUCAO")), lineFilter(QStringLiteral("lp.ID_LINHA_PRODUCAO")),
            entryFilters(QStringLiteral("l"), QStringLiteral("p"), QStringLiteral("d")));
}
