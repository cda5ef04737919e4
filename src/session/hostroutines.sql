-- The host ERP's stored routines that the library calls, in Oracle PL/SQL,
-- for a test server that lacks them. An ERP's own server has them already;
-- the embedded database implements the same rules itself.

-- Session dates as the report's statements and texts read them.
CREATE OR REPLACE PROCEDURE ORBEX.SET_NLS_PARAMETERS IS
BEGIN
    EXECUTE IMMEDIATE 'ALTER SESSION SET NLS_DATE_FORMAT = ''DD/MM/YYYY''';
END SET_NLS_PARAMETERS;
/

-- The session's current company, 0 until set.
CREATE OR REPLACE PACKAGE ORBEX.PKG_ORBEX AS
    PROCEDURE SET_EMPRESA(P_EMPRESA IN NUMBER);
    FUNCTION GET_EMPRESA RETURN NUMBER;
END PKG_ORBEX;
/

CREATE OR REPLACE PACKAGE BODY ORBEX.PKG_ORBEX AS
    G_EMPRESA NUMBER := 0;

    PROCEDURE SET_EMPRESA(P_EMPRESA IN NUMBER) IS
    BEGIN
        G_EMPRESA := P_EMPRESA;
    END SET_EMPRESA;

    FUNCTION GET_EMPRESA RETURN NUMBER IS
    BEGIN
        RETURN G_EMPRESA;
    END GET_EMPRESA;
END PKG_ORBEX;
/

-- Traceability codes as box labels print them: the plant's SIF number in at
-- least four digits and the production date, "2543-260315" for SIF 2543 on
-- 15/03/2026. Every company of the plant follows the same rule.
CREATE OR REPLACE PACKAGE ORBEX_PCP.PKG_PARAMETROS AS
    FUNCTION FORMATA_COD_RASTREABILIDADE(P_EMPRESA IN NUMBER, P_SIF IN VARCHAR2, P_DATA IN DATE)
        RETURN VARCHAR2;
    FUNCTION REFORMATA_COD_RASTREABILIDADE(P_EMPRESA IN NUMBER, P_CODIGO IN VARCHAR2) RETURN VARCHAR2;
END PKG_PARAMETROS;
/

CREATE OR REPLACE PACKAGE BODY ORBEX_PCP.PKG_PARAMETROS AS
    -- NULL when the SIF is missing or no number, or the date is missing.
    FUNCTION FORMATA_COD_RASTREABILIDADE(P_EMPRESA IN NUMBER, P_SIF IN VARCHAR2, P_DATA IN DATE)
        RETURN VARCHAR2 IS
        V_SIF VARCHAR2(40);
    BEGIN
        IF P_DATA IS NULL THEN
            RETURN NULL;
        END IF;
        BEGIN
            V_SIF := TO_CHAR(TRUNC(TO_NUMBER(P_SIF)));
        EXCEPTION
            WHEN VALUE_ERROR OR INVALID_NUMBER THEN
                RETURN NULL;
        END;
        IF V_SIF IS NULL THEN
            RETURN NULL;
        END IF;
        RETURN LPAD(V_SIF, GREATEST(4, LENGTH(V_SIF)), '0') || '-' || TO_CHAR(P_DATA, 'YYMMDD');
    END FORMATA_COD_RASTREABILIDADE;

    -- A stored code without blanks, in capitals; a bare ten-digit code gets
    -- its dash.
    FUNCTION REFORMATA_COD_RASTREABILIDADE(P_EMPRESA IN NUMBER, P_CODIGO IN VARCHAR2) RETURN VARCHAR2 IS
        V_CODIGO VARCHAR2(4000) := UPPER(REGEXP_REPLACE(P_CODIGO, '[[:space:]]', ''));
    BEGIN
        IF REGEXP_LIKE(V_CODIGO, '^[0-9]{10}$') THEN
            RETURN SUBSTR(V_CODIGO, 1, 4) || '-' || SUBSTR(V_CODIGO, 5);
        END IF;
        RETURN V_CODIGO;
    END REFORMATA_COD_RASTREABILIDADE;
END PKG_PARAMETROS;
/
