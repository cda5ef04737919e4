/*
 * Writes a filled DemoPlant to a DemoSink table by table, turning in-memory fields into column
 * values. Ids of 0 and empty strings become NULL, flags become 1 or 0, and day numbers become
 * midnight timestamps counted from firstDay. Each write step opens one TableWriter per table,
 * names its columns in one space-separated string, and emits rows in vector order with ids
 * recounted from position. writePlant shares the sink, the running DemoSummary and the day
 * calendar among the steps through Output.
 */
#include "plantwriter.h"

#include "tablewriter.h"

#include <QDateTime>

#include <stdexcept>

namespace demodata {

namespace {

using oradb::Value;

// Sales orders are placed up to three weeks before production; receptions
// arrive after the sender's slaughter; the last production day follows the
// last slaughter day.
constexpr int kEarliestDay = -32;
constexpr int kDaysAfterLastSlaughter = 8;

// Builds one timestamp Value per day up front and returns references to them, so rows reuse the
// same Value. With days = 30 it covers days -32 to 37, 70 entries, and at(-32) is index 0. Any day
// below -32 or above 37 throws std::logic_error, which ends writePlant.
class DayCalendar {
public:
    DayCalendar(QDate firstDay, int days)
    {
        for (int d = kEarliestDay; d < days + kDaysAfterLastSlaughter; ++d)
            m_dates.emplace_back(QDateTime(firstDay.addDays(d), QTime(0, 0)));
    }

    const Value &at(int day) const
    {
        const int index = day - kEarliestDay;
        if (index < 0 || index >= int(m_dates.size()))
            throw std::logic_error("demo day outside the calendar");
        return m_dates[std::size_t(index)];
    }

private:
    std::vector<Value> m_dates;
};

Value key(Id id)
{
    // An id of 0 means no reference and becomes a null Value.
    return id == 0 ? Value {} : Value { std::int64_t(id) };
}

Value text(const QString &value)
{
    // Empty and null strings both become NULL, so catalogue nullptr values and the transfer
    // origin's missing UF are written as NULL.
    return value.isEmpty() ? Value {} : Value { value };
}

Value whole(std::int64_t value)
{
    return Value { value };
}

Value flag(bool value)
{
    return Value { std::int64_t(value ? 1 : 0) };
}

Value kg(double value)
{
    return Value { value };
}

Value letter(char value)
{
    return Value { QString(QLatin1Char(value)) };
}

Id materialOf(Id produto)
{
    // Material codes are product ids offset by 50000, e.g. product 1 gets 50001. MATERIAL and
    // PRODUTO rows both use this, so the two tables link.
    return 50000 + produto;
}

QStringList columns(const char *names)
{
    // Splits on spaces and drops empty parts. Names built from adjacent string literals need a
    // trailing space in every piece but the last, or two column names would merge into one.
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Output borrows the sink, summary and calendar, so it must not outlive writePlant's locals.
struct Output {
    DemoSink &sink;
    DemoSummary &summary;
    const DayCalendar &calendar;

    TableWriter table(const char *name, const char *columnNames)
    {
        return TableWriter(sink, summary, QString::fromLatin1(name), columns(columnNames));
    }
};

void writeCompanies(const DemoPlant &plant, Output &out)
{
    TableWriter t = out.table("ORBEX_FIS.EMPRESA", "CODIGO_EMPRESA RAZAO_SOCIAL CNPJ SIF CIDADE UF LOGOTIPO");
    // Ids are recounted from position, which matches the ids append handed out and that other rows
    // already hold.
    Id id = 0;
    for (const Empresa &e : plant.empresas) {
        t.row({ key(++id), text(e.razaoSocial), text(e.cnpj), text(e.sif), text(e.cidade), text(e.uf),
            e.logotipo.isEmpty() ? Value {} : Value { e.logotipo } });
    }
    TableWriter users = out.table("ORBEX.USUARIO_EMPRESA", "USUARIO CODIGO_EMPRESA");
    for (const UsuarioEmpresa &u : plant.usuarios)
        users.row({ text(u.usuario), key(u.empresa) });
    TableWriter parameters = out.table("ORBEX_PEC.PARAMETROS", "CODIGO_EMPRESA UTILIZA_DESCLASSIFICACAO_BANDA");
    id = 0;
    // One PARAMETROS row is written per company, and the flag's position gives its company id.
    for (bool bySide : plant.desclassificaBanda)
        parameters.row({ key(++id), flag(bySide) });
}

void writeLines(const DemoPlant &plant, Output &out)
{
    TableWriter t = out.table("ORBEX_PCP.LINHA_PRODUCAO",
        "ID_LINHA_PRODUCAO CODIGO_EMPRESA DESCRICAO TIPO_PROCESSO ATIVA SIF LOCAL_PRODUCAO");
    Id id = 0;
    for (const LinhaProducao &l : plant.linhas) {
        t.row({ key(++id), key(l.empresa), text(l.descricao), letter(l.tipoProcesso), flag(l.ativa), text(l.sif),
            text(l.localProducao) });
    }
}

void writeCatalogue(const DemoPlant &plant, Output &out)
{
    TableWriter familias = out.table("ORBEX_PCP.FAMILIA", "ID_FAMILIA DESCRICAO REFERENCIA_RASTREABILIDADE");
    Id id = 0;
    // A traceability reference of 0 is written as NULL rather than as 0.
    for (const Familia &f : plant.familias)
        familias.row({ key(++id), text(f.descricao), f.referencia == 0 ? Value {} : whole(f.referencia) });
    TableWriter grupos = out.table("ORBEX_PCP.GRUPO", "ID_GRUPO ID_FAMILIA DESCRICAO");
    id = 0;
    for (const Grupo &g : plant.grupos)
        grupos.row({ key(++id), key(g.familia), text(g.descricao) });
    TableWriter conservacoes = out.table("ORBEX_VEN.TIPO_CONSERVACAO", "ID_TIPO_CONSERVACAO DESCRICAO");
    id = 0;
    for (const QString &c : plant.conservacoes)
        conservacoes.row({ key(++id), text(c) });
}

void writeProducts(const DemoPlant &plant, Output &out)
{
    TableWriter materiais = out.table("ORBEX_MAT.MATERIAL", "CODIGO_MATERIAL DESCRICAO UNIDADE");
    Id id = 0;
    // Every product gets its own MATERIAL row in kilograms, and the PRODUTO rows below point back
    // to it through the same materialOf(id).
    for (const Produto &p : plant.produtos)
        materiais.row({ key(materialOf(++id)), text(p.descricao), text(QStringLiteral("KG")) });
    TableWriter produtos = out.table("ORBEX_VEN.PRODUTO",
        "SEQUENCIAL_PRODUTO CODIGO_PRODUTO DESCRICAO ID_GRUPO "
        "ID_TIPO_CONSERVACAO CODIGO_MATERIAL PESO_MEDIO_PECA");
    id = 0;
    for (const Produto &p : plant.produtos) {
        ++id;
        produtos.row({ key(id), text(p.codigo), text(p.descricao), key(p.grupo), key(p.conservacao),
            key(materialOf(id)), kg(p.pecaKg) });
    }
}

void writeDestinationsAndOrigins(const DemoPlant &plant, Output &out)
{
    TableWriter destinos = out.table("ORBEX_PEC.DESTINO_ABATE",
        "ID_DESTINO_ABATE SIGLA DESCRICAO TIPO_DESTINO ATIVO "
        "CLASSIFICADO_ABATE CLASSIFICACAO_RASTREABILIDADE");
    Id id = 0;
    for (const DestinoAbate &d : plant.destinos) {
        destinos.row({ key(++id), text(d.sigla), text(d.descricao), letter(d.tipo), flag(d.ativo), flag(d.classificado),
            text(d.classificacao) });
    }
    TableWriter procedencias = out.table("ORBEX_PCP.PROCEDENCIA", "ID_PROCEDENCIA DESCRICAO UF");
    id = 0;
    for (const Procedencia &p : plant.procedencias)
        procedencias.row({ key(++id), text(p.descricao), text(p.uf) });
}

void writeSlaughter(const DemoPlant &plant, Output &out)
{
    TableWriter lotes = out.table("ORBEX_PEC.LOTE_ABATE",
        "ID_LOTE_ABATE CODIGO_EMPRESA NUMERO_LOTE DATA_ABATE "
        "ID_PROCEDENCIA ID_DESTINO_ABATE QUANTIDADE_ANIMAIS");
    Id id = 0;
    // Dates go through the calendar, so a lot day outside its range throws here.
    for (const LoteAbate &l : plant.lotesAbate) {
        lotes.row({ key(++id), key(l.empresa), whole(l.numero), out.calendar.at(l.dia), key(l.procedencia),
            key(l.destino), whole(l.animais) });
    }
    TableWriter registros = out.table("ORBEX_PEC.REGISTRO_ABATE",
        "ID_REGISTRO_ABATE ID_LOTE_ABATE SEQUENCIA_ABATE "
        "DATA_ABATE PESO_CARCACA PROCEDENCIA_FINAL "
        "PROCEDENCIA_FINAL_B");
    id = 0;
    for (const RegistroAbate &r : plant.registros) {
        registros.row({ key(++id), key(r.lote), whole(r.sequencia), out.calendar.at(r.dia), kg(r.pesoCarcaca),
            key(r.procedenciaFinal), key(r.procedenciaFinalB) });
    }
}

void writeSalesOrders(const DemoPlant &plant, Output &out)
{
    TableWriter t = out.table("ORBEX_VEN.ORDEM_VENDA", "ID_ORDEM_VENDA CODIGO_EMPRESA ID_DESTINO_ABATE DATA_PEDIDO");
    Id id = 0;
    for (const OrdemVenda &o : plant.ordensVenda)
        t.row({ key(++id), key(o.empresa), key(o.destino), out.calendar.at(o.dia) });
}

void writeProductionOrders(const DemoPlant &plant, Output &out)
{
    TableWriter tabelas = out.table(
        "ORBEX_PCP.TABELA_PCP", "ID_TABELA_PCP ID_LINHA_PRODUCAO ID_FAMILIA DESCRICAO ORIGEM DATA_PROGRAMACAO");
    // Every production order is written with ORIGEM 'P'.
    const Value planned = text(QStringLiteral("P"));
    // Starting at kFirstOrder - 1 makes the first order 10001, the id that appendOrder handed out
    // and that items refer to.
    Id id = kFirstOrder - 1;
    for (const TabelaPcp &t : plant.tabelas)
        tabelas.row({ key(++id), key(t.linha), key(t.familia), text(t.descricao), planned, out.calendar.at(t.dia) });
    TableWriter itens = out.table("ORBEX_PCP.ITEM_TABELA_PCP",
        "ID_ITEM_TABELA_PCP ID_TABELA_PCP CODIGO_EMPRESA "
        "SEQUENCIAL_PRODUTO ID_ORDEM_VENDA RASTREABILIDADE "
        "DATA_ABATE");
    id = 0;
    for (const ItemTabelaPcp &i : plant.itens) {
        itens.row({ key(++id), key(i.tabela), key(i.empresa), key(i.produto), key(i.ordemVenda),
            text(i.rastreabilidade), out.calendar.at(i.diaAbate) });
    }
    TableWriter ordens = out.table("ORBEX_PCP.ORDEM_PRODUCAO", "ID_ORDEM_PRODUCAO ID_TABELA_PCP ID_PROCEDENCIA");
    id = 0;
    for (const OrdemProducao &o : plant.ordens)
        ordens.row({ key(++id), key(o.tabela), key(o.procedencia) });
}

void writeReceptions(const DemoPlant &plant, Output &out)
{
    TableWriter recepcoes = out.table(
        "ORBEX_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO CODIGO_EMPRESA ID_DESTINO_ABATE NOTA_FISCAL DATA_RECEPCAO");
    Id id = 0;
    for (const RecepcaoProduto &r : plant.recepcoes)
        recepcoes.row({ key(++id), key(r.empresa), key(r.destino), whole(r.notaFiscal), out.calendar.at(r.dia) });
    TableWriter rastreados = out.table(
        "ORBEX_PCP.RECEPCAO_ITEM_RASTREADO", "ID_RECEPCAO_ITEM_RASTREADO ID_RECEPCAO_PRODUTO SIF DATA_ABATE");
    id = 0;
    for (const RecepcaoItemRastreado &r : plant.rastreados)
        rastreados.row({ key(++id), key(r.recepcao), text(r.sif), out.calendar.at(r.diaAbate) });
    TableWriter itens = out.table("ORBEX_VEN.ITEM_RECEPCAO_PRODUTO",
        "ID_ITEM_RECEPCAO_PRODUTO ID_RECEPCAO_PRODUTO ID_RECEPCAO_ITEM_RASTREADO "
        "SEQUENCIAL_PRODUTO QUANTIDADE PESO");
    // Each item names its reception and, through ID_RECEPCAO_ITEM_RASTREADO, the traced SIF and
    // slaughter day. A rastreado of 0 is written as NULL.
    id = 0;
    for (const ItemRecepcaoProduto &i : plant.itensRecepcao) {
        itens.row({ key(++id), key(i.recepcao), key(i.rastreado), key(i.produto), whole(i.quantidade), kg(i.peso) });
    }
}

const Value &movementKind(Especie especie)
{
    static const Value kinds[] = { Value { QStringLiteral("ABT") }, Value { QStringLiteral("PRO") },
        Value { QStringLiteral("DEV") }, Value { QStringLiteral("REC") } };
    // The array is indexed by the enum's value, so the codes must follow Especie's order: Abate
    // ABT, Producao PRO, Devolucao DEV, Recepcao REC.
    return kinds[int(especie)];
}

void writeEntries(const DemoPlant &plant, Output &out)
{
    TableWriter t = out.table("ORBEX_PCP.LOTE_ENTRADA",
        "ID_LOTE_ENTRADA ESPECIE_MOVIMENTO SEQUENCIAL_PRODUTO "
        "ID_LINHA_PRODUCAO ID_TABELA_PCP ID_ITEM_TABELA_PCP QUANTIDADE "
        "PESO DATA_PRODUCAO DATA_ABATE DATA_IMPRESSA CODIGO_SIF "
        "PROCEDENCIA ID_ITEM_LOTE_DEVOLUCAO ID_ITEM_RECEPCAO_PRODUTO");
    Id id = 0;
    for (const LoteEntrada &l : plant.lotesEntrada) {
        // The production date fills both DATA_PRODUCAO and DATA_IMPRESSA.
        const Value &produced = out.calendar.at(l.diaProducao);
        t.row({ key(++id), movementKind(l.especie), key(l.produto), key(l.linha), key(l.tabela), key(l.item),
            whole(l.quantidade), kg(l.peso), produced, out.calendar.at(l.diaAbate), produced, text(l.sif),
            key(l.procedencia), key(l.devolucao), key(l.itemRecepcao) });
    }
}

void writeQuartersAndWeighings(const DemoPlant &plant, Output &out)
{
    TableWriter quarteios = out.table(
        "ORBEX_PCP.QUARTEIO", "ID_QUARTEIO ID_LOTE_ENTRADA ID_REGISTRO_ABATE SEQUENCIAL_PRODUTO BANDA PESO");
    Id id = 0;
    for (const Quarteio &q : plant.quarteios)
        quarteios.row({ key(++id), key(q.loteEntrada), key(q.registro), key(q.produto), whole(q.banda), kg(q.peso) });
    TableWriter pesagens = out.table("ORBEX_PEC.PESAGEM_DESOSSA",
        "ID_PESAGEM_DESOSSA ID_ORDEM_PRODUCAO ID_LOTE_ENTRADA "
        "SEQUENCIAL_PRODUTO ID_REGISTRO_ABATE PESO "
        "DATA_PESAGEM");
    // Weighings carry an ORDEM_PRODUCAO row id (a position), not a TABELA_PCP id.
    id = 0;
    for (const PesagemDesossa &p : plant.pesagens) {
        pesagens.row({ key(++id), key(p.ordem), key(p.loteEntrada), key(p.produto), key(p.registro), kg(p.peso),
            out.calendar.at(p.dia) });
    }
}

} // namespace

// For the key columns written here, a referenced table goes out before the table pointing to it,
// e.g. EMPRESA before LINHA_PRODUCAO, TABELA_PCP before ITEM_TABELA_PCP, and LOTE_ENTRADA before
// QUARTEIO and PESAGEM_DESOSSA. days must reach the last slaughter day of the plant, since the
// calendar's range depends on it.
DemoSummary writePlant(const DemoPlant &plant, QDate firstDay, int days, DemoSink &sink)
{
    DemoSummary summary;
    const DayCalendar calendar(firstDay, days);
    Output out { sink, summary, calendar };
    writeCompanies(plant, out);
    writeLines(plant, out);
    writeCatalogue(plant, out);
    writeProducts(plant, out);
    writeDestinationsAndOrigins(plant, out);
    writeSlaughter(plant, out);
    writeSalesOrders(plant, out);
    writeProductionOrders(plant, out);
    writeReceptions(plant, out);
    writeEntries(plant, out);
    writeQuartersAndWeighings(plant, out);
    return summary;
}

} // namespace demodata
