/*
 * Holds the table descriptions in code and derives packet fields from them. build assembles the
 * list, tables keeps the single copy, table finds an entry by name, and fieldOf and fieldsOf
 * translate columns into the fields a packet carries. The small helpers at the top keep the
 * entries short and fill in what a column type does not need. A change to a description therefore
 * reaches both the schema and the packets and change sets that rely on it.
 */
#include "schema/Catalog.h"

#include <stdexcept>

#include "strings/Names.h"

namespace server::schema {

using strings::sameName;

namespace {

// `size` is the limit in characters that the resolver checks before it stores a text. Columns
// accept null unless `notNull` is given.
Column text(std::string name, int size, bool notNull = false) {
    return {std::move(name), ColumnType::Text, size, notNull};
}
// The choice between number and integer also decides how the resolver compares an original value:
// a number matches within a small tolerance, an integer exactly and only when whole. Columns made
// here accept null.
Column number(std::string name) { return {std::move(name), ColumnType::Number, 0, false}; }
Column integer(std::string name, bool notNull = false) { return {std::move(name), ColumnType::Integer, 0, notNull}; }
Column timestamp(std::string name, bool notNull = false) {
    return {std::move(name), ColumnType::Timestamp, 0, notNull};
}

// Both column lists are comma-separated and pair up by position, so a key of two parts must be
// given in the same order on both sides. For FK_LOCALESTOQ_ALMOX the result is "CONSTRAINT
// FK_LOCALESTOQ_ALMOX FOREIGN KEY (CDFILIAL, CDALMOXARIFE) REFERENCES ALMOXARIFADO (CDFILIAL,
// CDALMOXARIFE)".
std::string foreignKey(const std::string& name, const std::string& columns, const std::string& table,
                       const std::string& targetColumns) {
    return "CONSTRAINT " + name + " FOREIGN KEY (" + columns + ") REFERENCES " + table + " (" + targetColumns + ")";
}

// An entry gives name, columns, primary key and further constraints. A new table must follow those
// its foreign keys name, and the order of columns counts too, since rows are inserted by position.
// Constraints are plain SQL, so renaming a column means changing it in the column list, the key
// and the constraint texts. Where a table numbers its rows, a UNIQUE constraint guards the real
// content: branch 0001 can hold operation type 01 as number 1, but not again as number 2, though
// the primary key would allow it.
std::vector<Table> build() {
    std::vector<Table> t;
    // Code tables of the suite, read directly by the screen's lookups.
    t.push_back({"FILIAL", {text("CDFILIAL", 4, true), text("NMFILIAL", 40, true)}, {"CDFILIAL"}, {}});
    // A CHECK also passes on null, so it takes the not-null flag as well to make sure that a type
    // is either E or S.
    t.push_back({"TIPOOPERAC",
                 {text("CDTIPOOPER", 2, true), text("NMTIPOOPER", 30, true), text("IDENTRSAIDOP", 1, true)},
                 {"CDTIPOOPER"},
                 {"CONSTRAINT CK_TIPOOPERAC_ES CHECK (IDENTRSAIDOP IN ('E', 'S'))"}});
    t.push_back({"GRUPOPER", {text("CDGRUPOPER", 2, true), text("DSGRUPOPER", 30, true)}, {"CDGRUPOPER"}, {}});
    t.push_back({"SETOR", {text("CDSETOR", 4, true), text("NMSETOR", 30, true)}, {"CDSETOR"}, {}});
    // NRREGCRQ is the one column here that may stay null, so a chemist can be stored without it.
    t.push_back({"QUIMICO",
                 {text("CDQUIMICO", 2, true), text("NMQUIMICO", 30, true), text("NRREGCRQ", 20)},
                 {"CDQUIMICO"},
                 {}});
    // Stock: which branches work with warehouses and locations, and their warehouses and locations.
    t.push_back({"CONTROLEESTQ",
                 {text("CDFILIAL", 4, true), text("IDUTILALMOX", 1), text("IDUTILLCESTQ", 1)},
                 {"CDFILIAL"},
                 {foreignKey("FK_CONTROLEESTQ_FILIAL", "CDFILIAL", "FILIAL", "CDFILIAL")}});
    // The branch is part of the key, so two branches can use the same warehouse code for different
    // warehouses.
    t.push_back({"ALMOXARIFADO",
                 {text("CDFILIAL", 4, true), text("CDALMOXARIFE", 6, true), text("DSALMOXARIFE", 50, true)},
                 {"CDFILIAL", "CDALMOXARIFE"},
                 {foreignKey("FK_ALMOXARIFADO_FILIAL", "CDFILIAL", "FILIAL", "CDFILIAL")}});
    // The foreign key covers branch and warehouse together: a location cannot point to a warehouse
    // code that exists only in another branch.
    t.push_back(
        {"LOCALESTOQ",
         {text("CDFILIAL", 4, true), text("CDALMOXARIFE", 6, true), text("CDLOCALESTOQ", 6, true),
          text("DSLOCALESTOQ", 30, true)},
         {"CDFILIAL", "CDALMOXARIFE", "CDLOCALESTOQ"},
         {foreignKey("FK_LOCALESTOQ_ALMOX", "CDFILIAL, CDALMOXARIFE", "ALMOXARIFADO", "CDFILIAL, CDALMOXARIFE")}});
    // The control record: one per branch, the primary key says so.
    t.push_back({"CONTROLECQ",
                 {text("CDFILIAL", 4, true),     text("NRDIAMINQUA", 5),       text("IDCONTROLOCAL", 1),
                  text("IDRATEIACUSTO", 1),      text("CDLOCALESTOQ", 6),      text("CDALMOXARIFE", 6),
                  text("DSALMOXARIFE", 30),      text("DSLOCALESTOQ", 30),     text("IDGERAREANALISE", 1),
                  number("NRDIASAVISO"),         text("DSCCEMAILAVISO", 4000), text("DSEMAILAVISO", 4000),
                  text("IDAUDITANA", 1),         text("IDUTSEGLIBANA", 1),     text("IDCERPRACABDANFE", 1),
                  text("CDRELMODECERPRAC", 250), text("IDFICHAEMERDANFE", 1),  text("CDQUIMICO", 2),
                  text("NMQUIMICO", 30),         text("IDENVIAEMAILNF", 1),    text("IDUTILCONTANAUNI", 1),
                  text("CDFILICONTANAUNI", 4),   text("IDPARCMATPRIMA", 1),    text("IDPARCEMBALAGEM", 1),
                  text("IDPARCACABADO", 1),      text("IDPARCPROCESSO", 1),    text("IDUTILVERSANA", 1)},
                 {"CDFILIAL"},
                 {foreignKey("FK_CONTROLECQ_FILIAL", "CDFILIAL", "FILIAL", "CDFILIAL")}});
    // Operation types whose entries generate analyses, numbered within their branch.
    t.push_back({"TIPOOPERANA",
                 {text("CDFILIAL", 4, true), integer("NRSEQTPOPANA", true), text("CDTIPOOPER", 2, true)},
                 {"CDFILIAL", "NRSEQTPOPANA"},
                 {"CONSTRAINT UQ_TIPOOPERANA_TIPO UNIQUE (CDFILIAL, CDTIPOOPER)",
                  foreignKey("FK_TIPOOPERANA_FILIAL", "CDFILIAL", "FILIAL", "CDFILIAL"),
                  foreignKey("FK_TIPOOPERANA_TIPO", "CDTIPOOPER", "TIPOOPERAC", "CDTIPOOPER")}});
    // Operator-group authorisations, numbered within group and type.
    t.push_back({"AUTGRUPOP",
                 {text("CDGRUPOPER", 2, true), text("IDAUTGRUPOP", 4, true), text("NRAUTGRUPOP", 3, true),
                  text("CDSETOR", 4, true)},
                 {"CDGRUPOPER", "IDAUTGRUPOP", "NRAUTGRUPOP"},
                 {"CONSTRAINT UQ_AUTGRUPOP_SETOR UNIQUE (CDGRUPOPER, IDAUTGRUPOP, CDSETOR)",
                  "CONSTRAINT CK_AUTGRUPOP_TIPO CHECK (IDAUTGRUPOP IN ('CANA', 'ALTC', 'AUPA', 'EXCA', 'IEIA'))",
                  foreignKey("FK_AUTGRUPOP_GRUPO", "CDGRUPOPER", "GRUPOPER", "CDGRUPOPER"),
                  foreignKey("FK_AUTGRUPOP_SETOR", "CDSETOR", "SETOR", "CDSETOR")}});
    // Report permissions by analysis situation; the key is the invariant.
    t.push_back({"PERMIREL",
                 {text("CDFILIAL", 4, true), text("CDRELATORIO", 8, true), text("CDGRUPOOPER", 2, true),
                  text("IDSITANALISE", 1, true), text("DSINFOREL", 50, true)},
                 {"CDFILIAL", "CDRELATORIO", "CDGRUPOOPER", "IDSITANALISE"},
                 {"CONSTRAINT CK_PERMIREL_SITUACAO CHECK (IDSITANALISE IN ('1', '2', '3'))",
                  foreignKey("FK_PERMIREL_FILIAL", "CDFILIAL", "FILIAL", "CDFILIAL"),
                  foreignKey("FK_PERMIREL_GRUPO", "CDGRUPOOPER", "GRUPOPER", "CDGRUPOPER")}});
    // The schedule of the re-analysis job, one per branch.
    t.push_back({"AGENDAREANALISE",
                 {text("CDFILIAL", 4, true), text("IDATIVO", 1, true), timestamp("DTHRULTIMACONSULTA"),
                  timestamp("DTHRPROXIMACONSULTA")},
                 {"CDFILIAL"},
                 {"CONSTRAINT CK_AGENDAREANALISE_ATIVO CHECK (IDATIVO IN ('S', 'N'))",
                  foreignKey("FK_AGENDAREANALISE_FILIAL", "CDFILIAL", "FILIAL", "CDFILIAL")}});
    // Report models known to the fiscal-documents module, by bare file name.
    t.push_back(
        {"MODELORELATORIO", {text("NMARQUIVO", 255, true), timestamp("DTHRALTERACAO", true)}, {"NMARQUIVO"}, {}});
    // One line per changed field of every applied change set.
    t.push_back({"AUDITORIA",
                 {{"NRAUDITORIA", ColumnType::Identity, 0, true},
                  timestamp("DTHRALTERACAO", true),
                  text("NMTABELA", 30, true),
                  text("DSCHAVE", 200, true),
                  text("NMCAMPO", 30, true),
                  text("DSVALORANTIGO", 4000),
                  text("DSVALORNOVO", 4000),
                  text("NMUSUARIO", 30)},
                 {},
                 {}});
    return t;
}

}  // namespace

const std::vector<Table>& tables() {
    // Built on the first call, which C++ makes safe even when threads arrive together, and not
    // changed afterwards. References to its tables therefore stay valid while the program runs.
    static const std::vector<Table> all = build();
    return all;
}

const Table& table(std::string_view name) {
    for (const auto& t : tables())
        if (sameName(t.name, name)) return t;
    // An unknown name is a mistake in the server's code, not in a request, hence a logic_error and
    // no null result. Thrown inside a remote method, it reaches the client as the general server
    // fault.
    throw std::logic_error("no table " + std::string(name));
}

// The resolver compares the type declared in a change set with the one answered here, so a
// different translation would change which change sets are accepted.
wire::FieldDef fieldOf(const Column& column) { return sql::fieldOf(column.name, column.type, column.size); }

// The fields keep the order of the table's columns, and rows put into such a packet must list
// their values in that order.
std::vector<wire::FieldDef> fieldsOf(const Table& table) {
    std::vector<wire::FieldDef> fields;
    for (const auto& c : table.columns) fields.push_back(fieldOf(c));
    return fields;
}

}  // namespace server::schema
