-- The objects of the suite's database that the lookups use under Firebird: the selectable procedure
-- PARAM, the function NVLSTR and the code tables they read. Applied once to a new database.

SET TERM ^ ;

-- One row whose column PARAM holds the input: brings a parameter into a join, where a null goes
-- through as a null.
CREATE OR ALTER PROCEDURE PARAM (VALOR VARCHAR(255)) RETURNS (PARAM VARCHAR(255)) AS
BEGIN
  PARAM = VALOR;
  SUSPEND;
END^

-- The first argument, or the second when the first is null.
CREATE OR ALTER FUNCTION NVLSTR (A VARCHAR(255), B VARCHAR(255)) RETURNS VARCHAR(255) AS
BEGIN
  RETURN COALESCE(A, B);
END^

SET TERM ; ^

CREATE TABLE FILIAL (
  CDFILIAL VARCHAR(4) NOT NULL PRIMARY KEY,
  NMFILIAL VARCHAR(40)
);

CREATE TABLE TIPOOPERAC (
  CDTIPOOPER VARCHAR(2) NOT NULL PRIMARY KEY,
  NMTIPOOPER VARCHAR(30),
  IDENTRSAIDOP VARCHAR(1)
);

CREATE TABLE GRUPOPER (
  CDGRUPOPER VARCHAR(2) NOT NULL PRIMARY KEY,
  DSGRUPOPER VARCHAR(30)
);

CREATE TABLE SETOR (
  CDSETOR VARCHAR(4) NOT NULL PRIMARY KEY,
  NMSETOR VARCHAR(30)
);

COMMIT;
