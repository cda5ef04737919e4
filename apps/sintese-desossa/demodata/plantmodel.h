/*
 * Models the demo plant as in-memory tables, one vector per database table, with helpers that
 * append a row and look a row up by id. Cross-references stay valid only while rows are appended,
 * never inserted or removed. Production orders alone shift their ids by kFirstOrder, and
 * appendOrder and orderOf do that conversion.
 */
#pragma once

#include "plantcatalog.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdint>
#include <vector>

namespace demodata {

// The demo plant as rows of its database tables. Ids are 1-based positions
// in their table (production orders are numbered from kFirstOrder); 0 stands
// for NULL. Days count from the first slaughter day.
using Id = std::int64_t;

// The first TabelaPcp appended gets id 10001, and orderOf(10003) reads tabelas[2].
inline constexpr Id kFirstOrder = 10001;

struct Empresa {
    QString razaoSocial, cnpj, sif, cidade, uf;
    QByteArray logotipo; // empty: none
};

struct LinhaProducao {
    Id empresa;
    QString descricao;
    char tipoProcesso;
    bool ativa;
    QString sif, localProducao;
};

struct Familia {
    QString descricao;
    int referencia; // 0: none
};

struct Grupo {
    Id familia;
    QString descricao;
};

// codigo keeps the catalogue numbering (the 1001, 2001 and 9001 ranges), while the product's id is
// its row position.
struct Produto {
    QString codigo, descricao;
    Id grupo, conservacao;
    CutKind kind;
    int corte; // the cut's row in its catalogue table
    double share; // see CutRow
    double pecaKg;
};

struct DestinoAbate {
    QString sigla, descricao;
    char tipo;
    bool ativo, classificado;
    QString classificacao;
};

struct Procedencia {
    QString descricao, uf;
};

struct UsuarioEmpresa {
    QString usuario;
    Id empresa;
};

struct LoteAbate {
    Id empresa;
    int numero, dia;
    Id procedencia, destino;
    int animais;
};

struct RegistroAbate {
    Id lote;
    int sequencia, dia;
    double pesoCarcaca;
    Id procedenciaFinal, procedenciaFinalB;
};

enum class Especie { Abate, Producao, Devolucao, Recepcao };

// tabela holds an order id in the kFirstOrder range, not a position in tabelas.
struct LoteEntrada {
    Especie especie;
    Id produto, linha, tabela, item;
    int quantidade;
    double peso;
    int diaProducao, diaAbate;
    QString sif;
    Id procedencia, devolucao, itemRecepcao;
};

struct Quarteio {
    Id loteEntrada, registro, produto;
    int banda;
    double peso;
};

struct TabelaPcp {
    Id linha, familia;
    QString descricao;
    int dia;
};

struct ItemTabelaPcp {
    Id tabela, empresa, produto, ordemVenda;
    QString rastreabilidade;
    int diaAbate;
};

struct OrdemProducao {
    Id tabela, procedencia;
};

struct PesagemDesossa {
    Id ordem, loteEntrada, produto, registro;
    double peso;
    int dia;
};

struct OrdemVenda {
    Id empresa, destino;
    int dia;
};

struct RecepcaoProduto {
    Id empresa, destino;
    int notaFiscal, dia;
};

struct RecepcaoItemRastreado {
    Id recepcao;
    QString sif;
    int diaAbate;
};

struct ItemRecepcaoProduto {
    Id recepcao, rastreado, produto;
    int quantidade;
    double peso;
};

// Each vector's index plus one is the id of its rows, and the writer recounts ids when it emits
// them, so each vector is written in full and in order.
struct DemoPlant {
    std::vector<Empresa> empresas;
    std::vector<UsuarioEmpresa> usuarios;
    std::vector<bool> desclassificaBanda; // PARAMETROS, one per company
    std::vector<LinhaProducao> linhas;
    std::vector<Familia> familias;
    std::vector<Grupo> grupos;
    std::vector<QString> conservacoes;
    std::vector<Produto> produtos; // MATERIAL has one row per product
    std::vector<DestinoAbate> destinos;
    std::vector<Procedencia> procedencias;
    std::vector<LoteAbate> lotesAbate;
    std::vector<RegistroAbate> registros;
    std::vector<LoteEntrada> lotesEntrada;
    std::vector<Quarteio> quarteios;
    std::vector<TabelaPcp> tabelas;
    std::vector<ItemTabelaPcp> itens;
    std::vector<OrdemProducao> ordens;
    std::vector<PesagemDesossa> pesagens;
    std::vector<OrdemVenda> ordensVenda;
    std::vector<RecepcaoProduto> recepcoes;
    std::vector<RecepcaoItemRastreado> rastreados;
    std::vector<ItemRecepcaoProduto> itensRecepcao;
};

// Weights are kept to the gram, as NUMBER(12,3) holds them.
inline double roundedKg(double kg)
{
    // For example, 12.3456 kg becomes 12.346; halves round away from zero, as std::round does.
    return std::round(kg * 1000.0) / 1000.0;
}

// Appends a row and returns its id.
template <typename Row> Id append(std::vector<Row> &table, Row row)
{
    table.push_back(std::move(row));
    // The id is the size after the push, so the first row gets 1 and 0 stays free for NULL.
    return Id(table.size());
}

template <typename Row> Row &rowOf(std::vector<Row> &table, Id id)
{
    // Precondition: 1 ≤ id ≤ size. An id of 0 (NULL) must not be looked up.
    return table[std::size_t(id - 1)];
}

template <typename Row> const Row &rowOf(const std::vector<Row> &table, Id id)
{
    return table[std::size_t(id - 1)];
}

inline Id appendOrder(DemoPlant &plant, TabelaPcp order)
{
    return append(plant.tabelas, std::move(order)) + kFirstOrder - 1;
}

inline const TabelaPcp &orderOf(const DemoPlant &plant, Id tabela)
{
    // This is the inverse of appendOrder, so tabela must be at least kFirstOrder.
    return plant.tabelas[std::size_t(tabela - kFirstOrder)];
}

} // namespace demodata
