#include "reports/reportstatements.h"

#include "platform/db/sqltext.h"
#include "platform/sys/convert.h"
#include "platform/sys/formatsettings.h"

namespace reports {

// The report's statements as the report window stores them. Blanks, letter
// case and comment tags are part of the texts.

namespace {

// A listing written as a raw literal that opens and closes on lines of its own.
QStringList listingLines(const char16_t *listing)
{
    // Each literal opens with a newline after its delimiter and ends with one before it, so the
    // first and last split pieces are empty. For example, "\nA\nB\n" splits into "", "A", "B", ""
    // and keeps A and B.
    QStringList lines = QString::fromUtf16(listing).split(QLatin1Char('\n'));
    lines.removeFirst();
    lines.removeLast();
    return lines;
}

// The text of Q_LinhaProducao.
const char16_t kLinhaProducao[] = uR"sql(
select /*PRG #7867*/ *
  from(
        select l.id_linha_producao,
               (l.id_linha_producao||' - '||l.descricao) descricao
          from orbex_pcp.linha_producao l
         where l.ativa = 1
           and l.codigo_empresa IN (SELECT codigo_empresa FROM orbex.empresas_permitidas)
         union all
         select 0 id_linha_producao,
                '<Todas>' descricao
           from dual
      )order by id_linha_producao
)sql";

// The text of Q_Relatorio.
const char16_t kRelatorio[] = uR"sql(
  SELECT    /*PRG#8896 */
        v.sif,
        v.codigo_rastreabilidade,
        v.volume,
        v.peso,
        v.media_volume,
        replace(to_char(round(v.media_pecas,2),'fm90.90'),'.',',') media_pecas,
        v.data_producao,      
        v.codigo_produto,
        v.descricao_produto,
        v.conservacao,
        v.destino,
        v.tipo_processo,
        v.processo,
        v.Nome_Usuario ,
        v.quantidade,
        v.op
 FROM (
        SELECT 'Serviço de Inspeção Federal - SIF '|| CASE WHEN (NOT (LP.SIF IS NULL)) AND (NOT (LP.LOCAL_PRODUCAO IS NULL)) THEN
                                 LP.SIF||' - '||LP.LOCAL_PRODUCAO
                         ELSE (EMP.SIF||' - '|| NVL(LP.LOCAL_PRODUCAO,(EMP.CIDADE || '-' || EMP.UF))) END sif,
             case when nvl(i.rastreabilidade,'X') = 'X' then orbex_pcp.pkg_parametros.FORMATA_COD_RASTREABILIDADE(lp.codigo_empresa,nvl(l.codigo_sif,lp.sif),l.data_impressa)
               else ORBEX_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(I.Codigo_Empresa, I.rastreabilidade) end codigo_rastreabilidade,
             round(SUM(L.quantidade), 2) quantidade,
             SUM(1) volume,
             SUM(L.peso) peso,
             (SUM(L.peso) / COUNT(1)) media_volume,
             (SUM(L.peso) / SUM(l.quantidade)) media_pecas,
             L.data_producao data_producao,      
             to_number(P.codigo_produto) codigo_produto,
             P.descricao descricao_produto,
             NVL(T.descricao, '-') conservacao,
             NVL(D.descricao, 'MI') destino,
             LP.tipo_processo,
             decode(LP.tipo_processo,'M', 'Rastreabilidade - Síntese de Miúdo (Produção)'
                                    ,'D', 'Rastreabilidade - Síntese de Desossa (Produção)') processo,
             USER Nome_Usuario,
             tp.id_tabela_pcp op
     
       FROM orbex_pec.destino_abate D,
            orbex_ven.ordem_venda O,
            orbex_fis.empresa EMP,
            orbex_pcp.linha_producao LP,
            orbex_ven.tipo_conservacao T,
            orbex_ven.produto P,                                      
            orbex_pcp.item_tabela_pcp I,
            orbex_pcp.tabela_pcp tp,
            orbex_pcp.lote_entrada L,
            (select numero id_tabela_pcp from orbex.clausula_in where chave = 1) filtroOP
      where d.id_destino_abate(+)   = o.id_destino_abate
        and o.id_ordem_venda(+)    = i.id_ordem_venda
        and emp.codigo_empresa   = lp.codigo_empresa
        and lp.id_linha_producao = tp.id_linha_producao
        and t.id_tipo_conservacao = p.id_tipo_conservacao
        and p.sequencial_produto = i.sequencial_produto
        and i.id_item_tabela_pcp = l.id_item_tabela_pcp
        and i.id_tabela_pcp      = tp.id_tabela_pcp
        and tp.id_tabela_pcp     = l.id_tabela_pcp
        and tp.id_tabela_pcp     = filtroOP.id_Tabela_pcp
        and LP.id_linha_producao  = DECODE(:id_linha_producao, 0, LP.id_linha_producao, :id_linha_producao)
         AND (((:filtrar_data_producao = 1) and 
               (L.data_producao BETWEEN :data_inicial AND :data_final)) or
               (:filtrar_data_producao = 0))
         AND (((:filtrar_data_abate = 1) and 
               (L.Data_Abate BETWEEN :data_abate_inicial AND :data_abate_final)) or
               (:filtrar_data_abate = 0))
         and (((:filtrar_tipo_peca = 1) and
               (exists (select 1
                          from orbex_pcp.grupo g
                              ,orbex_pcp.familia f
                         where g.id_familia = f.id_familia
                           and g.id_grupo = p.id_grupo
                           and f.referencia_rastreabilidade in (select numero from orbex.clausula_in where chave = 2)))) or
               (:filtrar_tipo_peca = 0))
         and (((:filtrar_destino = 1) and
               (nvl(d.sigla,'MI') in (select caracter from orbex.clausula_in where chave = 3))) or
               (:filtrar_destino = 0))
         AND L.Id_Item_Lote_Devolucao is null
         and l.id_item_recepcao_produto is null
        
      GROUP BY emp.sif,
               emp.cidade,
               emp.uf,
               lp.sif,
               lp.local_producao,
               LP.tipo_processo,
               L.data_producao,
               P.codigo_produto,
               P.descricao,
               NVL(T.descricao, '-'),
               NVL(D.descricao, 'MI'),
               LP.sif,
               I.data_abate,
               i.rastreabilidade,
               I.codigo_empresa,
               P.descricao,
               tp.id_tabela_pcp,
               lp.codigo_empresa,
               l.codigo_sif,
               l.data_impressa
      ) V
ORDER BY V.tipo_processo,
         V.data_producao,
         V.codigo_produto
)sql";

// The text of Q_RelEntradas.
const char16_t kRelEntradas[] = uR"sql(
SELECT  /*PRG#8896 */
       descricao,
       ordem,
       tipo,
       sif,
       data_abate,
       procedencia,
       Classificado_Abate,
       Classificacao_Rastreabilidade,
       op,
       COUNT(1) total,
       SUM(peso) peso
FROM (
      SELECT DISTINCT 1 ordem,
             DA.descricao tipo,
             NVL(nvl(TR.SIF,le.codigo_sif), EMP.sif) SIF,
             F.referencia_rastreabilidade,
             case when ((q.id_quarteio is null) or (f.referencia_rastreabilidade is null)) then p.codigo_produto||' - '|| p.descricao
               else DECODE(F.REFERENCIA_RASTREABILIDADE,1,'TRASEIRO', 2, 'PONTA DE AGULHA', 3, 'DIANTEIRO') 
                 end DESCRICAO,
             R.sequencia_abate,
             nvl(R.data_abate,le.data_abate) data_abate,
             pr.descricao procedencia,
             NVL(PD.peso,0) peso,
             NVL(TR.Classificado_Abate,DA.Classificado_Abate) Classificado_Abate,
             NVL(TR.Classificacao_Rastreabilidade,DA.Classificacao_Rastreabilidade) Classificacao_Rastreabilidade,
             pd.id_pesagem_desossa,
             TP.id_tabela_pcp op
        FROM orbex_pec.pesagem_desossa PD,
             orbex_pcp.quarteio Q,
             orbex_pcp.ordem_producao OP,
             orbex_pcp.procedencia pr,
             orbex_pcp.tabela_pcp TP,
             orbex_pec.registro_abate R,
             orbex_ven.produto P,
             orbex_mat.material M,
             orbex_pcp.familia F,
             orbex_pcp.linha_producao LP,
             orbex_fis.empresa EMP,
             orbex_pec.lote_abate LA,
             orbex_pec.destino_abate DA,
             orbex_pcp.lote_entrada le,
             (select numero id_tabela_pcp from orbex.clausula_in where chave = 1) filtrarOP,
            (SELECT DISTINCT
                    RR.SIF,
                    LE.ID_LOTE_ENTRADA,
                    E.CIDADE,
                    E.UF,
                    DA.DESCRICAO,
                    DA.CLASSIFICADO_ABATE,
                    DA.Classificacao_Rastreabilidade,
                    LE.DATA_ABATE
               FROM ORBEX_PEC.DESTINO_ABATE DA
                   ,ORBEX_PCP.RECEPCAO_ITEM_RASTREADO RR
                   ,ORBEX_VEN.RECEPCAO_PRODUTO RP
                   ,ORBEX_VEN.ITEM_RECEPCAO_PRODUTO IP
                   ,ORBEX_PCP.LOTE_ENTRADA LE
                   ,ORBEX_FIS.EMPRESA E
              WHERE DA.ID_DESTINO_ABATE           = RP.ID_DESTINO_ABATE
                AND RR.ID_RECEPCAO_PRODUTO        = RP.ID_RECEPCAO_PRODUTO
                AND RR.ID_RECEPCAO_ITEM_RASTREADO = IP.ID_RECEPCAO_ITEM_RASTREADO
                AND IP.ID_ITEM_RECEPCAO_PRODUTO   = LE.ID_ITEM_RECEPCAO_PRODUTO
                AND E.SIF(+)                      = RR.SIF
             ) TR,
             ORBEX_PEC.PARAMETROS PR

       WHERE PD.id_registro_abate            = R.id_registro_abate(+)         
         AND PD.id_lote_entrada              = Q.id_lote_entrada(+)
         and le.id_lote_entrada              = pd.id_lote_entrada
         AND PD.sequencial_produto           = P.sequencial_produto
         AND P.codigo_material               = M.codigo_material
         AND op.id_procedencia               = pr.id_procedencia
         AND R.ID_LOTE_ABATE                 = LA.ID_LOTE_ABATE(+)
         AND NVL(LE.PROCEDENCIA,NVL(DECODE(NVL(PR.UTILIZA_DESCLASSIFICACAO_BANDA, 0), 1, DECODE(Q.BANDA, 1, R.PROCEDENCIA_FINAL, R.PROCEDENCIA_FINAL_B), R.PROCEDENCIA_FINAL), LA.ID_DESTINO_ABATE) ) = DA.ID_DESTINO_ABATE
         AND PD.id_ordem_producao            = OP.id_ordem_producao
         AND OP.id_tabela_pcp                = TP.id_tabela_pcp
         AND TP.id_linha_producao            = LP.id_linha_producao
         AND LP.codigo_empresa               = EMP.codigo_empresa
         and tp.id_tabela_pcp                = filtrarOp.id_tabela_pcp
         and tp.id_familia                   = f.id_familia(+)
         AND LP.id_linha_producao            = DECODE(:id_linha_Producao, 0, LP.id_linha_producao, :id_linha_producao)
         AND Q.ID_LOTE_ENTRADA               = TR.ID_LOTE_ENTRADA(+)
         AND EMP.CODIGO_EMPRESA              = PR.CODIGO_EMPRESA(+)
         and (op.id_tabela_pcp) IN (

              select l.id_tabela_pcp
                FROM orbex_fis.empresa EMP,
                     orbex_pcp.linha_producao LP,
                     orbex_pcp.lote_entrada L,
                     orbex_ven.produto P,
                     orbex_ven.tipo_conservacao T,
                     orbex_pcp.item_tabela_pcp I,
                     orbex_ven.ordem_venda O,
                     orbex_pec.destino_abate D,
                     orbex_pcp.grupo gr,
                     (select numero id_tabela_pcp from orbex.clausula_in where chave = 1) filtrarOP
               WHERE EMP.codigo_empresa    = LP.codigo_empresa
                 AND LP.id_linha_producao  = L.id_linha_producao
                 AND L.sequencial_produto  = P.sequencial_produto
                 AND P.id_tipo_conservacao = T.id_tipo_conservacao(+)
                 AND L.id_item_tabela_pcp  = I.id_item_tabela_pcp
                 AND I.id_ordem_venda      = O.id_ordem_venda(+)
                 AND O.id_destino_abate    = D.id_destino_abate(+)
                 and l.id_tabela_pcp       = filtrarOP.id_tabela_pcp
                 and p.id_grupo            = gr.id_grupo(+)
                 and l.id_tabela_pcp       = filtrarOP.id_tabela_pcp
                 and LP.id_linha_producao  = DECODE(:id_linha_producao, 0, LP.id_linha_producao, :id_linha_producao)
                 AND (((:filtrar_data_producao = 1) and
                       (L.data_producao BETWEEN :data_inicial AND :data_final)) or
                       (:filtrar_data_producao = 0))
                 AND (((:filtrar_data_abate = 1) and
                       (L.Data_Abate BETWEEN :data_abate_inicial AND :data_abate_final)) or
                       (:filtrar_data_abate = 0))
                 and (((:filtrar_tipo_peca = 1) and
                       (exists (select 1
                                  from orbex_pcp.grupo g
                                      ,orbex_pcp.familia f
                                 where g.id_familia = f.id_familia
                                   and g.id_grupo = p.id_grupo
                                   and f.referencia_rastreabilidade in (select numero from orbex.clausula_in where chave = 2)))) or
                       (:filtrar_tipo_peca = 0))
                 and (((:filtrar_destino = 1) and
                       (nvl(d.sigla,'MI') in (select caracter from orbex.clausula_in where chave = 3))) or
                       (:filtrar_destino = 0))
                 AND L.especie_movimento <> 'DEV'
                 AND L.Id_Item_Lote_Devolucao is null
                 and l.id_item_recepcao_produto is null
            group by l.id_tabela_pcp
         )

)
GROUP BY descricao,
         ordem,
         tipo,
         sif,
         data_abate,
         procedencia,
         Classificado_Abate,
         Classificacao_Rastreabilidade,
         OP

ORDER BY descricao,
         tipo,
         Classificacao_Rastreabilidade,
         OP,
         data_abate desc,
         ordem,
         sif,
         procedencia
)sql";

QString quotedKey(double idLinhaProducao)
{
    // The id is rendered with the library's format settings and then quoted, so it enters the
    // statement as a text literal.
    return db::quotedLiteral(sys::floatToStr(idLinhaProducao, sys::libraryFormatSettings()));
}

} // namespace

QStringList productionLinesStatement()
{
    // Q_LinhaProducao's text. It lists the active lines of the permitted companies, with a
    // "<Todas>" row of id 0, sorted by id so that row comes first. Each call builds a new list.
    return listingLines(kLinhaProducao);
}

QStringList synthesisStatement()
{
    // Q_Relatorio's text. It groups production lots per product, production date, destination and
    // traceability code for the orders in key 1, with pieces, box count, weight and averages. The
    // optional filters are the line (0 means every line), the date ranges, the piece types in key
    // 2 and the destination codes in key 3. It is sorted by process type, production date and
    // product code, the order the layout's process and date groups follow.
    return listingLines(kRelatorio);
}

QStringList entriesStatement()
{
    // Q_RelEntradas' text. It lists the deboning weighings of the selected orders, each weighing
    // once, and counts and weighs them per description, type, slaughter date, origin and order. It
    // is limited to orders with production lots matching the same filters. Sorting by description
    // first feeds the entries subreport's group.
    return listingLines(kRelEntradas);
}

QStringList orderPreselectionStatement(double idLinhaProducao, bool filtrarDataProducao, bool filtrarDataAbate)
{
    // The always-true "where 1 =1" lets every optional condition below begin with "and".
    QStringList sql {
        QStringLiteral(" select distinct l.id_tabela_pcp  "),
        QStringLiteral("   from orbex_pcp.lote_entrada l  "),
        QStringLiteral(" where 1 =1 "),
    };
    // A line id of 0 is the "<Todas>" row of the production-lines list and adds no line condition.
    if (idLinhaProducao != 0)
        sql << QStringLiteral("  and l.id_linha_producao = ") + quotedKey(idLinhaProducao);
    // These bind names are the ones ordensDoPeriodo sets, and it sets them only when the same flag
    // is on.
    if (filtrarDataProducao)
        sql << QStringLiteral("    and l.data_producao between :data_producao_inicial and :data_producao_final ");
    if (filtrarDataAbate)
        sql << QStringLiteral("    and l.data_abate between :data_abate_inicial and :data_abate_final  ");
    // Lots without an order id are skipped, so each returned row is an order id for key 1.
    sql << QStringLiteral("    and l.id_tabela_pcp is not null  ");
    return sql;
}

QString orderLookupStatement(const QString &dataInicio, const QString &dataFim, double idLinhaProducao)
{
    const QString linha = idLinhaProducao == 0
        ? QString()
        : QStringLiteral("   and t.id_linha_producao = ") + quotedKey(idLinhaProducao) + QLatin1Char(' ');
    // Lists orders of origin 'P' programmed between the two dates, quoted as given, with a leading
    // SEL of 0. Orders already in key 1 are left out, so picked orders do not show again.
    return QStringLiteral(
               R"sql(select /*PRG #7867*/ 0 SEL , t.Id_Tabela_Pcp "Ordem de Produção", t.descricao "Descrição" FROM orbex_pcp.tabela_pcp t, orbex_pcp.familia f  WHERE t.id_familia = f.id_familia and t.origem = 'P' and t.Data_Programacao between )sql")
        + db::quotedLiteral(dataInicio) + QStringLiteral(" and ") + db::quotedLiteral(dataFim) + linha
        + QStringLiteral("   and t.Id_Tabela_Pcp not in (select numero from orbex.clausula_in where chave = 1)");
}

QString destinationLookupStatement()
{
    // Lists active-flagged destinations of type 'D' by code, leaving out codes already in key 3.
    // SEL starts at 0 for the picker.
    return QStringLiteral(
        R"sql(select 0 SEL       ,d.sigla "Destino"       ,d.descricao "Descrição"       ,ativo   from orbex_pec.destino_abate d  where d.tipo_destino = 'D'    and not exists (select 1 from orbex.clausula_in c where c.chave = 3 and c.caracter = d.sigla)  order by sigla )sql");
}

} // namespace reports
