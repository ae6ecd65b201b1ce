// The demo data set: a small company with four branches, loaded with --seed-demo.

#include "schema/Schema.h"
#include "sql/Query.h"
#include "sql/Transaction.h"

namespace server::schema {

namespace {

using wire::Null;
using wire::Value;
// Milliseconds in a day, 64-bit because at() multiplies by it: -40 days is -3,456,000,000, more
// than 32 bits hold.
constexpr std::int64_t day = 86'400'000;
// The main branch's certificate model, in the report folder the demo's Linux desktops share.
const std::string demoModelPath = "/srv/zta/relatorios/CERTIFICADO.QR2";

// Cuts today back to midnight with the remainder, then adds whole days and hours. With today.ms =
// 914,000,000 (day 10 plus 50,000,000), at(today, -3, 17) is 864,000,000 - 259,200,000 +
// 61,200,000 = 666,000,000.
wire::DateTime at(wire::DateTime today, int days, int hour) {
    return {today.ms - today.ms % day + days * day + std::int64_t{hour} * 3'600'000};
}

// Inserts one row at a time in the order listed. Values carry no column names, so each inner list
// has to keep its table's column order.
void rows(soci::session& s, std::string_view table, const std::vector<std::vector<Value>>& values) {
    for (const auto& v : values) insert(s, table, v);
}

// Filled before the other groups because their rows repeat these codes: CONTROLECQ, for one, names
// branches 0001 to 0003 and chemists 01 and 02.
void codeTables(soci::session& s) {
    // seedDemo() counts this table to tell whether a database already has data, so the set must
    // keep at least one row here.
    rows(s, "FILIAL",
         {{"0001", "Matriz - São Paulo"},
          {"0002", "Filial Campinas"},
          {"0003", "Filial Curitiba"},
          {"0004", "Filial Recife"}});
    rows(s, "TIPOOPERAC",
         {{"01", "Compra para industrialização", "E"},
          {"02", "Compra para comercialização", "E"},
          {"03", "Devolução de venda", "E"},
          {"04", "Transferência de entrada", "E"},
          {"05", "Retorno de industrialização", "E"},
          {"51", "Venda de produção", "S"},
          {"52", "Transferência de saída", "S"},
          {"53", "Remessa para industrialização", "S"}});
    rows(s, "GRUPOPER",
         {{"01", "Administradores"},
          {"02", "Analistas de Laboratório"},
          {"03", "Supervisores da Qualidade"},
          {"04", "Almoxarifes"},
          {"05", "Faturamento"}});
    rows(s, "SETOR",
         {{"0001", "Controle de Qualidade"},
          {"0002", "Laboratório Físico-Químico"},
          {"0003", "Microbiologia"},
          {"0004", "Almoxarifado"},
          {"0005", "Produção"}});
    rows(s, "QUIMICO",
         {{"01", "Ana Paula Ribeiro", "CRQ-IV 04123456"},
          {"02", "Carlos Eduardo Lima", "CRQ-IV 04234567"},
          {"03", "Mariana Costa Santos", "CRQ-IX 09345678"}});
}

void stock(soci::session& s) {
    rows(s, "CONTROLEESTQ", {{"0001", "S", "S"}, {"0002", "S", "N"}, {"0003", "N", "N"}});
    // Warehouse codes start over in each branch: 000001 occurs in three of them, so a warehouse is
    // known only by branch and code together.
    rows(s, "ALMOXARIFADO",
         {{"0001", "000001", "Almoxarifado Central"},
          {"0001", "000002", "Almoxarifado de Amostras"},
          {"0001", "000010", "Quarentena"},
          {"0002", "000001", "Almoxarifado Geral"},
          {"0002", "000003", "Retenção de Amostras"},
          {"0003", "000001", "Depósito Curitiba"}});
    // The first two values name a warehouse inserted just above: 0001 and 000002 place Prateleira
    // A1 in Almoxarifado de Amostras.
    rows(s, "LOCALESTOQ",
         {{"0001", "000002", "000001", "Prateleira A1"},
          {"0001", "000002", "000002", "Prateleira A2"},
          {"0001", "000002", "000003", "Câmara fria"},
          {"0001", "000001", "000101", "Corredor 1"},
          {"0002", "000003", "000001", "Armário 1"}});
}

void controlRecords(soci::session& s) {
    // Every row has 27 values, with Null{} holding the place of an unset one; dropping one would
    // shift all that follow. Some names are copies that must change with their source: 000002
    // stands beside its ALMOXARIFADO name, 01 beside its QUIMICO name. Branch 0003 sets nothing
    // but its code and four N flags.
    rows(s, "CONTROLECQ",
         {{"0001",
           "30",
           "S",
           "N",
           "000001",
           "000002",
           "Almoxarifado de Amostras",
           "Prateleira A1",
           "S",
           15.0,
           "gerencia.qualidade@exemplo.com.br",
           "qualidade@exemplo.com.br",
           "S",
           "S",
           "S",
           demoModelPath,
           "N",
           "01",
           "Ana Paula Ribeiro",
           "S",
           "N",
           Null{},
           "S",
           "N",
           "N",
           "S",
           "S"},
          {"0002",
           "15",
           "S",
           "S",
           Null{},
           "000003",
           "Retenção de Amostras",
           Null{},
           "N",
           7.0,
           Null{},
           "laboratorio.campinas@exemplo.com.br",
           "N",
           "S",
           "N",
           Null{},
           "S",
           "02",
           "Carlos Eduardo Lima",
           "N",
           "S",
           "0001",
           "N",
           "N",
           "N",
           "N",
           "N"},
          {"0003", Null{}, "N", Null{}, Null{}, Null{}, Null{}, Null{}, Null{}, Null{}, Null{}, Null{}, Null{}, Null{},
           "N",    Null{}, "N", Null{}, Null{}, Null{}, "N",    Null{}, Null{}, Null{}, Null{}, Null{}, Null{}}});
}

void analysisAndPermissions(soci::session& s) {
    // The middle number restarts at 1 in each branch. The last value is a TIPOOPERAC code, here
    // only ones marked E.
    rows(s, "TIPOOPERANA",
         {{"0001", 1.0, "01"}, {"0001", 2.0, "03"}, {"0001", 3.0, "04"}, {"0003", 1.0, "01"}, {"0003", 2.0, "05"}});
    // The third value numbers the rows that share the first two: 02 with CANA has 001 and 002.
    rows(s, "AUTGRUPOP",
         {{"02", "CANA", "001", "0002"},
          {"02", "CANA", "002", "0003"},
          {"03", "ALTC", "001", "0001"},
          {"03", "AUPA", "001", "0001"},
          {"01", "EXCA", "001", "0001"},
          {"04", "IEIA", "001", "0004"}});
    // CQ002 occurs twice in branch 0001, for 02 and for 03, so it takes the first three values to
    // tell rows apart.
    rows(s, "PERMIREL",
         {{"0001", "CQ001", "02", "1", "Laudo de análise em quarentena"},
          {"0001", "CQ002", "02", "2", "Certificado de análise"},
          {"0001", "CQ002", "03", "2", "Certificado de análise"},
          {"0001", "CQ003", "03", "3", "Relatório de reprovação"},
          {"0002", "CQ002", "02", "2", "Certificado de análise"}});
}

// Dates are counted from the given day, so the set looks equally recent whenever it is loaded.
void schedulesAndModels(soci::session& s, wire::DateTime today) {
    rows(s, "AGENDAREANALISE",
         {{"0001", "S", at(today, 0, 6), at(today, 1, 6)}, {"0002", "N", at(today, -10, 6), Null{}}});
    // The first name is the last part of demoModelPath, and the two have to stay the same.
    rows(s, "MODELORELATORIO",
         {{"CERTIFICADO.QR2", at(today, -40, 14)},
          {"CERTIFICADO_EXPORTACAO.QR2", at(today, -12, 9)},
          {"FICHA_EMERGENCIA.QR2", at(today, -3, 17)}});
}

}  // namespace

// Needs the tables to exist. The count and all inserts share one transaction, so an insert that
// throws leaves nothing behind, and on SQLite a second seeder waits for the write lock before it
// counts.
bool seedDemo(soci::session& session, db::Kind kind, wire::DateTime today) {
    sql::Transaction transaction(session, kind);
    sql::Params none;
    // The count is asked for as a Float because packets carry every number as a double, which
    // std::get<double> below relies on.
    const auto branches =
        sql::queryPacket(session, "SELECT COUNT(*) FROM FILIAL", none, {{"N", wire::FieldType::Float, 0}});
    // A single branch is enough to refuse, whoever entered it; the transaction then rolls back
    // with nothing written.
    if (std::get<double>(branches.rows.at(0).at(0)) > 0) return false;
    codeTables(session);
    stock(session);
    controlRecords(session);
    analysisAndPermissions(session);
    schedulesAndModels(session, today);
    transaction.commit();
    return true;
}

}  // namespace server::schema
