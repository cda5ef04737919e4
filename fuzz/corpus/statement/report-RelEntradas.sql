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