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