-- Tables, views and indexes of the host ERP's Oracle schemas that the deboning
-- synthesis traceability report reads, grouped by schema.
--
-- The report starts from the production orders held in ORBEX.CLAUSULA_IN under
-- key 1 and walks outwards from there, so every foreign key that those joins
-- (or the pre-selection of orders by line and dates) follow is indexed.
-- Columns that the report never names are nullable or have a default.


-- ===========================================================================
-- ORBEX: the session's working tables and the user's companies
-- ===========================================================================

-- Per-session IN-lists: the report window writes the user's multiple choices
-- here under a key (1 production orders, 2 kinds of quarter, 3 destinations)
-- and the report statements join them. Each session sees only its own rows,
-- and they survive the commit that follows every statement.
CREATE GLOBAL TEMPORARY TABLE ORBEX.CLAUSULA_IN (
    CHAVE       NUMBER(10)      NOT NULL,
    NUMERO      NUMBER,
    DATA        DATE,
    CARACTER    VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

CREATE INDEX ORBEX.IDX_CLAUSULA_IN_CHAVE ON ORBEX.CLAUSULA_IN (CHAVE, NUMERO);

-- Which companies each database user works for.
CREATE TABLE ORBEX.USUARIO_EMPRESA (
    USUARIO         VARCHAR2(30)    NOT NULL,
    CODIGO_EMPRESA  NUMBER(10)      NOT NULL,
    CONSTRAINT PK_USUARIO_EMPRESA PRIMARY KEY (USUARIO, CODIGO_EMPRESA)
);

-- The companies the connected user may see.
CREATE VIEW ORBEX.EMPRESAS_PERMITIDAS AS
    SELECT CODIGO_EMPRESA FROM ORBEX.USUARIO_EMPRESA WHERE USUARIO = USER;


-- ===========================================================================
-- ORBEX_FIS: companies
-- ===========================================================================

-- A slaughterhouse company (one plant): its federal inspection number (SIF),
-- its town and the logo printed on reports (a Windows BMP file, or none).
CREATE TABLE ORBEX_FIS.EMPRESA (
    CODIGO_EMPRESA  NUMBER(10)      NOT NULL,
    RAZAO_SOCIAL    VARCHAR2(100),
    CNPJ            VARCHAR2(14),
    SIF             VARCHAR2(10),
    CIDADE          VARCHAR2(60),
    UF              VARCHAR2(2),
    LOGOTIPO        BLOB,
    CONSTRAINT PK_EMPRESA PRIMARY KEY (CODIGO_EMPRESA)
);

CREATE INDEX ORBEX_FIS.IDX_EMPRESA_SIF ON ORBEX_FIS.EMPRESA (SIF);


-- ===========================================================================
-- ORBEX_MAT: materials
-- ===========================================================================

-- Stock material behind every sellable product.
CREATE TABLE ORBEX_MAT.MATERIAL (
    CODIGO_MATERIAL NUMBER(10)      NOT NULL,
    DESCRICAO       VARCHAR2(100)   NOT NULL,
    UNIDADE         VARCHAR2(3)     DEFAULT 'KG' NOT NULL,
    CONSTRAINT PK_MATERIAL PRIMARY KEY (CODIGO_MATERIAL)
);


-- ===========================================================================
-- ORBEX_PEC: cattle, slaughter and deboning weighings
-- ===========================================================================

-- Destinations. Kind 'D' are the markets a sales order ships to (SIGLA 'MI'
-- internal market, 'CHN', 'UE', ...); kind 'A' are the slaughter classes that
-- decide which markets a carcass may go to, with their traceability class.
CREATE TABLE ORBEX_PEC.DESTINO_ABATE (
    ID_DESTINO_ABATE                NUMBER(10)      NOT NULL,
    SIGLA                           VARCHAR2(10)    NOT NULL,
    DESCRICAO                       VARCHAR2(60)    NOT NULL,
    TIPO_DESTINO                    VARCHAR2(1)     NOT NULL,
    ATIVO                           NUMBER(1)       DEFAULT 1 NOT NULL,
    CLASSIFICADO_ABATE              NUMBER(1)       DEFAULT 0 NOT NULL,
    CLASSIFICACAO_RASTREABILIDADE   VARCHAR2(30),
    CONSTRAINT PK_DESTINO_ABATE PRIMARY KEY (ID_DESTINO_ABATE)
);

CREATE UNIQUE INDEX ORBEX_PEC.IDX_DESTINO_ABATE_SIGLA ON ORBEX_PEC.DESTINO_ABATE (SIGLA);

-- Report parameters of a company; UTILIZA_DESCLASSIFICACAO_BANDA = 1 means a
-- carcass side can be downgraded on its own (REGISTRO_ABATE.PROCEDENCIA_FINAL
-- for side 1, PROCEDENCIA_FINAL_B for side 2).
CREATE TABLE ORBEX_PEC.PARAMETROS (
    CODIGO_EMPRESA                  NUMBER(10)      NOT NULL,
    UTILIZA_DESCLASSIFICACAO_BANDA  NUMBER(1)       DEFAULT 0 NOT NULL,
    CONSTRAINT PK_PARAMETROS PRIMARY KEY (CODIGO_EMPRESA)
);

-- A slaughter lot: the animals of one purchase from one origin, slaughtered on
-- one day under one slaughter class.
CREATE TABLE ORBEX_PEC.LOTE_ABATE (
    ID_LOTE_ABATE       NUMBER(10)      NOT NULL,
    CODIGO_EMPRESA      NUMBER(10)      NOT NULL,
    NUMERO_LOTE         NUMBER(10)      NOT NULL,
    DATA_ABATE          DATE            NOT NULL,
    ID_PROCEDENCIA      NUMBER(10),
    ID_DESTINO_ABATE    NUMBER(10),
    QUANTIDADE_ANIMAIS  NUMBER(5)       DEFAULT 0 NOT NULL,
    CONSTRAINT PK_LOTE_ABATE PRIMARY KEY (ID_LOTE_ABATE)
);

CREATE INDEX ORBEX_PEC.IDX_LOTE_ABATE_DATA ON ORBEX_PEC.LOTE_ABATE (DATA_ABATE);

-- One slaughtered animal: its place in the day's slaughter line, its lot and,
-- when a side was downgraded, the slaughter class each side ended up in.
CREATE TABLE ORBEX_PEC.REGISTRO_ABATE (
    ID_REGISTRO_ABATE   NUMBER(10)      NOT NULL,
    ID_LOTE_ABATE       NUMBER(10)      NOT NULL,
    SEQUENCIA_ABATE     NUMBER(6)       NOT NULL,
    DATA_ABATE          DATE            NOT NULL,
    PESO_CARCACA        NUMBER(12,3),
    PROCEDENCIA_FINAL   NUMBER(10),
    PROCEDENCIA_FINAL_B NUMBER(10),
    CONSTRAINT PK_REGISTRO_ABATE PRIMARY KEY (ID_REGISTRO_ABATE)
);

CREATE INDEX ORBEX_PEC.IDX_REGISTRO_ABATE_LOTE ON ORBEX_PEC.REGISTRO_ABATE (ID_LOTE_ABATE);
CREATE INDEX ORBEX_PEC.IDX_REGISTRO_ABATE_DATA ON ORBEX_PEC.REGISTRO_ABATE (DATA_ABATE, SEQUENCIA_ABATE);


-- A quarter (or a tub of raw offal) weighed into production against a part
-- of a production order; ID_REGISTRO_ABATE is the animal it came from, when
-- it was slaughtered here.
CREATE TABLE ORBEX_PEC.PESAGEM_DESOSSA (
    ID_PESAGEM_DESOSSA  NUMBER(10)      NOT NULL,
    ID_ORDEM_PRODUCAO   NUMBER(10)      NOT NULL,
    ID_LOTE_ENTRADA     NUMBER(10)      NOT NULL,
    SEQUENCIAL_PRODUTO  NUMBER(10)      NOT NULL,
    ID_REGISTRO_ABATE   NUMBER(10),
    PESO                NUMBER(12,3),
    DATA_PESAGEM        DATE,
    CONSTRAINT PK_PESAGEM_DESOSSA PRIMARY KEY (ID_PESAGEM_DESOSSA)
);

CREATE INDEX ORBEX_PEC.IDX_PESAGEM_DESOSSA_ORDEM ON ORBEX_PEC.PESAGEM_DESOSSA (ID_ORDEM_PRODUCAO);
CREATE INDEX ORBEX_PEC.IDX_PESAGEM_DESOSSA_LOTE ON ORBEX_PEC.PESAGEM_DESOSSA (ID_LOTE_ENTRADA);
CREATE INDEX ORBEX_PEC.IDX_PESAGEM_DESOSSA_REGISTRO ON ORBEX_PEC.PESAGEM_DESOSSA (ID_REGISTRO_ABATE);

-- ===========================================================================
-- ORBEX_VEN: products, sales orders and product receptions
-- ===========================================================================

-- How a product is kept: chilled, frozen, ...
CREATE TABLE ORBEX_VEN.TIPO_CONSERVACAO (
    ID_TIPO_CONSERVACAO NUMBER(10)      NOT NULL,
    DESCRICAO           VARCHAR2(40),
    CONSTRAINT PK_TIPO_CONSERVACAO PRIMARY KEY (ID_TIPO_CONSERVACAO)
);

-- A sellable product: a cut, an offal item or a quarter, with its code (digits
-- only), its group and family, conservation and stock material.
CREATE TABLE ORBEX_VEN.PRODUTO (
    SEQUENCIAL_PRODUTO  NUMBER(10)      NOT NULL,
    CODIGO_PRODUTO      VARCHAR2(20)    NOT NULL,
    DESCRICAO           VARCHAR2(100)   NOT NULL,
    ID_GRUPO            NUMBER(10),
    ID_TIPO_CONSERVACAO NUMBER(10),
    CODIGO_MATERIAL     NUMBER(10)      NOT NULL,
    PESO_MEDIO_PECA     NUMBER(12,3),
    CONSTRAINT PK_PRODUTO PRIMARY KEY (SEQUENCIAL_PRODUTO)
);

CREATE UNIQUE INDEX ORBEX_VEN.IDX_PRODUTO_CODIGO ON ORBEX_VEN.PRODUTO (CODIGO_PRODUTO);
CREATE INDEX ORBEX_VEN.IDX_PRODUTO_GRUPO ON ORBEX_VEN.PRODUTO (ID_GRUPO);
CREATE INDEX ORBEX_VEN.IDX_PRODUTO_MATERIAL ON ORBEX_VEN.PRODUTO (CODIGO_MATERIAL);

-- A customer's sales order; its destination is the market the goods go to.
CREATE TABLE ORBEX_VEN.ORDEM_VENDA (
    ID_ORDEM_VENDA      NUMBER(10)      NOT NULL,
    CODIGO_EMPRESA      NUMBER(10)      NOT NULL,
    ID_DESTINO_ABATE    NUMBER(10)      NOT NULL,
    DATA_PEDIDO         DATE,
    CONSTRAINT PK_ORDEM_VENDA PRIMARY KEY (ID_ORDEM_VENDA)
);

CREATE INDEX ORBEX_VEN.IDX_ORDEM_VENDA_DESTINO ON ORBEX_VEN.ORDEM_VENDA (ID_DESTINO_ABATE);

-- Goods received from another plant (an invoice); its destination is the
-- slaughter class the sender declared.
CREATE TABLE ORBEX_VEN.RECEPCAO_PRODUTO (
    ID_RECEPCAO_PRODUTO NUMBER(10)      NOT NULL,
    CODIGO_EMPRESA      NUMBER(10)      NOT NULL,
    ID_DESTINO_ABATE    NUMBER(10)      NOT NULL,
    NOTA_FISCAL         NUMBER(10),
    DATA_RECEPCAO       DATE,
    CONSTRAINT PK_RECEPCAO_PRODUTO PRIMARY KEY (ID_RECEPCAO_PRODUTO)
);

CREATE INDEX ORBEX_VEN.IDX_RECEPCAO_PRODUTO_DESTINO ON ORBEX_VEN.RECEPCAO_PRODUTO (ID_DESTINO_ABATE);


-- One product line of a reception; its stock entries point back at it.
CREATE TABLE ORBEX_VEN.ITEM_RECEPCAO_PRODUTO (
    ID_ITEM_RECEPCAO_PRODUTO    NUMBER(10)      NOT NULL,
    ID_RECEPCAO_PRODUTO         NUMBER(10)      NOT NULL,
    ID_RECEPCAO_ITEM_RASTREADO  NUMBER(10)      NOT NULL,
    SEQUENCIAL_PRODUTO          NUMBER(10)      NOT NULL,
    QUANTIDADE                  NUMBER(10,2),
    PESO                        NUMBER(12,3),
    CONSTRAINT PK_ITEM_RECEPCAO_PRODUTO PRIMARY KEY (ID_ITEM_RECEPCAO_PRODUTO)
);

CREATE INDEX ORBEX_VEN.IDX_ITEM_RECEPCAO_RASTREADO ON ORBEX_VEN.ITEM_RECEPCAO_PRODUTO (ID_RECEPCAO_ITEM_RASTREADO);
CREATE INDEX ORBEX_VEN.IDX_ITEM_RECEPCAO_RECEPCAO ON ORBEX_VEN.ITEM_RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO);

-- ===========================================================================
-- ORBEX_PCP: production planning and control
-- ===========================================================================

-- Where an animal or a received lot came from: a farm, or the plant that sent it.
CREATE TABLE ORBEX_PCP.PROCEDENCIA (
    ID_PROCEDENCIA  NUMBER(10)      NOT NULL,
    DESCRICAO       VARCHAR2(100)   NOT NULL,
    UF              VARCHAR2(2),
    CONSTRAINT PK_PROCEDENCIA PRIMARY KEY (ID_PROCEDENCIA)
);

-- A production line of a company; TIPO_PROCESSO 'D' deboning, 'M' offal.
CREATE TABLE ORBEX_PCP.LINHA_PRODUCAO (
    ID_LINHA_PRODUCAO   NUMBER(10)      NOT NULL,
    CODIGO_EMPRESA      NUMBER(10)      NOT NULL,
    DESCRICAO           VARCHAR2(60)    NOT NULL,
    TIPO_PROCESSO       VARCHAR2(1)     NOT NULL,
    ATIVA               NUMBER(1)       DEFAULT 1 NOT NULL,
    SIF                 VARCHAR2(10),
    LOCAL_PRODUCAO      VARCHAR2(60),
    CONSTRAINT PK_LINHA_PRODUCAO PRIMARY KEY (ID_LINHA_PRODUCAO)
);

CREATE INDEX ORBEX_PCP.IDX_LINHA_PRODUCAO_EMPRESA ON ORBEX_PCP.LINHA_PRODUCAO (CODIGO_EMPRESA);

-- A product family. REFERENCIA_RASTREABILIDADE tells which kind of quarter
-- its products are cut from: 1 hindquarter, 2 plate, 3 forequarter; empty
-- (or any other value) for the rest.
CREATE TABLE ORBEX_PCP.FAMILIA (
    ID_FAMILIA                  NUMBER(10)      NOT NULL,
    DESCRICAO                   VARCHAR2(60)    NOT NULL,
    REFERENCIA_RASTREABILIDADE  NUMBER(2),
    CONSTRAINT PK_FAMILIA PRIMARY KEY (ID_FAMILIA)
);

-- A product group within a family.
CREATE TABLE ORBEX_PCP.GRUPO (
    ID_GRUPO    NUMBER(10)      NOT NULL,
    ID_FAMILIA  NUMBER(10)      NOT NULL,
    DESCRICAO   VARCHAR2(60)    NOT NULL,
    CONSTRAINT PK_GRUPO PRIMARY KEY (ID_GRUPO)
);

CREATE INDEX ORBEX_PCP.IDX_GRUPO_FAMILIA ON ORBEX_PCP.GRUPO (ID_FAMILIA);

-- A production order ("OP"): one day's work on one line for one family;
-- ORIGEM 'P' for orders made by production planning.
CREATE TABLE ORBEX_PCP.TABELA_PCP (
    ID_TABELA_PCP       NUMBER(10)      NOT NULL,
    ID_LINHA_PRODUCAO   NUMBER(10)      NOT NULL,
    ID_FAMILIA          NUMBER(10),
    DESCRICAO           VARCHAR2(100)   NOT NULL,
    ORIGEM              VARCHAR2(1)     DEFAULT 'P' NOT NULL,
    DATA_PROGRAMACAO    DATE            NOT NULL,
    CONSTRAINT PK_TABELA_PCP PRIMARY KEY (ID_TABELA_PCP)
);

CREATE INDEX ORBEX_PCP.IDX_TABELA_PCP_LINHA ON ORBEX_PCP.TABELA_PCP (ID_LINHA_PRODUCAO, DATA_PROGRAMACAO);
CREATE INDEX ORBEX_PCP.IDX_TABELA_PCP_FAMILIA ON ORBEX_PCP.TABELA_PCP (ID_FAMILIA);

-- A product planned in a production order, for a sales order or, without
-- one, for the internal market. RASTREABILIDADE holds a traceability code
-- fixed in advance; empty or 'X' when the code comes from the entry's label.
CREATE TABLE ORBEX_PCP.ITEM_TABELA_PCP (
    ID_ITEM_TABELA_PCP  NUMBER(10)      NOT NULL,
    ID_TABELA_PCP       NUMBER(10)      NOT NULL,
    CODIGO_EMPRESA      NUMBER(10)      NOT NULL,
    SEQUENCIAL_PRODUTO  NUMBER(10)      NOT NULL,
    ID_ORDEM_VENDA      NUMBER(10),
    RASTREABILIDADE     VARCHAR2(30),
    DATA_ABATE          DATE,
    CONSTRAINT PK_ITEM_TABELA_PCP PRIMARY KEY (ID_ITEM_TABELA_PCP)
);

CREATE INDEX ORBEX_PCP.IDX_ITEM_TABELA_PCP_TABELA ON ORBEX_PCP.ITEM_TABELA_PCP (ID_TABELA_PCP);
CREATE INDEX ORBEX_PCP.IDX_ITEM_TABELA_PCP_VENDA ON ORBEX_PCP.ITEM_TABELA_PCP (ID_ORDEM_VENDA);
CREATE INDEX ORBEX_PCP.IDX_ITEM_TABELA_PCP_PRODUTO ON ORBEX_PCP.ITEM_TABELA_PCP (SEQUENCIAL_PRODUTO);

-- The part of a production order that works the raw material of one origin;
-- deboning weighings are booked against it.
CREATE TABLE ORBEX_PCP.ORDEM_PRODUCAO (
    ID_ORDEM_PRODUCAO   NUMBER(10)      NOT NULL,
    ID_TABELA_PCP       NUMBER(10)      NOT NULL,
    ID_PROCEDENCIA      NUMBER(10)      NOT NULL,
    CONSTRAINT PK_ORDEM_PRODUCAO PRIMARY KEY (ID_ORDEM_PRODUCAO)
);

CREATE INDEX ORBEX_PCP.IDX_ORDEM_PRODUCAO_TABELA ON ORBEX_PCP.ORDEM_PRODUCAO (ID_TABELA_PCP);
CREATE INDEX ORBEX_PCP.IDX_ORDEM_PRODUCAO_PROCEDENCIA ON ORBEX_PCP.ORDEM_PRODUCAO (ID_PROCEDENCIA);

-- A labelled stock entry: a quarter from the quartering room or a reception
-- (ESPECIE_MOVIMENTO 'QUA' or 'REC'), a box made by a production order ('PRO'),
-- or a box coming back ('DEV', pointing at the returned box through
-- ID_ITEM_LOTE_DEVOLUCAO). PROCEDENCIA is the slaughter class
-- (DESTINO_ABATE) of received raw material.
CREATE TABLE ORBEX_PCP.LOTE_ENTRADA (
    ID_LOTE_ENTRADA             NUMBER(10)      NOT NULL,
    ESPECIE_MOVIMENTO           VARCHAR2(3)     NOT NULL,
    SEQUENCIAL_PRODUTO          NUMBER(10)      NOT NULL,
    ID_LINHA_PRODUCAO           NUMBER(10),
    ID_TABELA_PCP               NUMBER(10),
    ID_ITEM_TABELA_PCP          NUMBER(10),
    QUANTIDADE                  NUMBER(10,2)    NOT NULL,
    PESO                        NUMBER(12,3)    NOT NULL,
    DATA_PRODUCAO               DATE,
    DATA_ABATE                  DATE,
    DATA_IMPRESSA               DATE,
    CODIGO_SIF                  VARCHAR2(10),
    PROCEDENCIA                 NUMBER(10),
    ID_ITEM_LOTE_DEVOLUCAO      NUMBER(10),
    ID_ITEM_RECEPCAO_PRODUTO    NUMBER(10),
    CONSTRAINT PK_LOTE_ENTRADA PRIMARY KEY (ID_LOTE_ENTRADA)
);

CREATE INDEX ORBEX_PCP.IDX_LOTE_ENTRADA_TABELA_PCP ON ORBEX_PCP.LOTE_ENTRADA (ID_TABELA_PCP);
CREATE INDEX ORBEX_PCP.IDX_LOTE_ENTRADA_ITEM_PCP ON ORBEX_PCP.LOTE_ENTRADA (ID_ITEM_TABELA_PCP);
CREATE INDEX ORBEX_PCP.IDX_LOTE_ENTRADA_LINHA_DATA ON ORBEX_PCP.LOTE_ENTRADA (ID_LINHA_PRODUCAO, DATA_PRODUCAO);
CREATE INDEX ORBEX_PCP.IDX_LOTE_ENTRADA_DATA_ABATE ON ORBEX_PCP.LOTE_ENTRADA (DATA_ABATE);
CREATE INDEX ORBEX_PCP.IDX_LOTE_ENTRADA_RECEPCAO ON ORBEX_PCP.LOTE_ENTRADA (ID_ITEM_RECEPCAO_PRODUTO);

-- One quarter cut from one side (BANDA 1 or 2) of a carcass, with the stock
-- entry it was labelled as. Received quarters have no slaughter record here.
CREATE TABLE ORBEX_PCP.QUARTEIO (
    ID_QUARTEIO         NUMBER(10)      NOT NULL,
    ID_LOTE_ENTRADA     NUMBER(10)      NOT NULL,
    ID_REGISTRO_ABATE   NUMBER(10),
    SEQUENCIAL_PRODUTO  NUMBER(10)      NOT NULL,
    BANDA               NUMBER(1)       NOT NULL,
    PESO                NUMBER(12,3),
    CONSTRAINT PK_QUARTEIO PRIMARY KEY (ID_QUARTEIO)
);

CREATE INDEX ORBEX_PCP.IDX_QUARTEIO_LOTE_ENTRADA ON ORBEX_PCP.QUARTEIO (ID_LOTE_ENTRADA);
CREATE INDEX ORBEX_PCP.IDX_QUARTEIO_REGISTRO_ABATE ON ORBEX_PCP.QUARTEIO (ID_REGISTRO_ABATE);

-- The traceability record that came with a reception: the sender's SIF and
-- the slaughter date of the goods.
CREATE TABLE ORBEX_PCP.RECEPCAO_ITEM_RASTREADO (
    ID_RECEPCAO_ITEM_RASTREADO  NUMBER(10)      NOT NULL,
    ID_RECEPCAO_PRODUTO         NUMBER(10)      NOT NULL,
    SIF                         VARCHAR2(10),
    DATA_ABATE                  DATE,
    CONSTRAINT PK_RECEPCAO_ITEM_RASTREADO PRIMARY KEY (ID_RECEPCAO_ITEM_RASTREADO)
);

CREATE INDEX ORBEX_PCP.IDX_RECEPCAO_ITEM_RASTR_RECEP ON ORBEX_PCP.RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_PRODUTO);
CREATE INDEX ORBEX_PCP.IDX_RECEPCAO_ITEM_RASTR_SIF ON ORBEX_PCP.RECEPCAO_ITEM_RASTREADO (SIF);
