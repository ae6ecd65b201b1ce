// The read methods of the three modules against a real server over the demo data.

#include <gtest/gtest.h>

#include "app/Application.h"
#include "support/ServerTest.h"

namespace server {
namespace {

using testing::ServerTest;
using wire::DataPacket;
using wire::DateTime;
using wire::FieldDef;
using wire::Null;
using Rows = std::vector<wire::Row>;

// Calls the read methods of a server over the demo data and compares whole answers with expected
// packets of fields and rows. Three short helpers build field definitions, the constant lists join
// them into the layout a method must answer, and readCases pairs calls with results for a single
// loop. The other tests take what the table does not hold: single columns looked up by name, a
// number asked for after an extra insert, and text answers that depend on the database or the
// relay.
FieldDef t(const char* name, int size) { return {name, wire::FieldType::String, size}; }
FieldDef f(const char* name) { return {name, wire::FieldType::Float, 0}; }
FieldDef d(const char* name) { return {name, wire::FieldType::DateTime, 0}; }

// The order matters here and in the lists below: a row holds bare values without names, so its
// first value belongs to the first field, and so on.
const std::vector<FieldDef> controlRecord = {
    t("CDFILIAL", 4),         t("NRDIAMINQUA", 5),      t("IDCONTROLOCAL", 1),     t("IDRATEIACUSTO", 1),
    t("CDLOCALESTOQ", 6),     t("CDALMOXARIFE", 6),     t("DSALMOXARIFE", 30),     t("DSLOCALESTOQ", 30),
    t("IDGERAREANALISE", 1),  f("NRDIASAVISO"),         t("DSCCEMAILAVISO", 4000), t("DSEMAILAVISO", 4000),
    t("IDAUDITANA", 1),       t("IDUTSEGLIBANA", 1),    t("IDCERPRACABDANFE", 1),  t("CDRELMODECERPRAC", 250),
    t("IDFICHAEMERDANFE", 1), t("CDQUIMICO", 2),        t("NMQUIMICO", 30),        t("IDENVIAEMAILNF", 1),
    t("IDUTILCONTANAUNI", 1), t("CDFILICONTANAUNI", 4), t("IDPARCMATPRIMA", 1),    t("IDPARCEMBALAGEM", 1),
    t("IDPARCACABADO", 1),    t("IDPARCPROCESSO", 1),   t("IDUTILVERSANA", 1)};
const std::vector<FieldDef> stockFlags = {t("IDUTILALMOX", 1), t("IDUTILLCESTQ", 1)};
const std::vector<FieldDef> schedule = {d("DTHRULTIMACONSULTA"), d("DTHRPROXIMACONSULTA"), t("SITUACAOCONSUL", 20)};
// The group's code is spelled CDGRUPOOPER here but CDGRUPOPER in authorisations and groups. Both
// spellings are part of the expected answers, so making them alike would break the comparison.
const std::vector<FieldDef> reportPermissions = {t("CDRELATORIO", 8), t("CDGRUPOOPER", 2), t("IDSITANALISE", 1),
                                                 t("DSINFOREL", 50),  t("DSGRUPOPER", 30), t("CDFILIAL", 4)};
const std::vector<FieldDef> operationTypes = {t("CDFILIAL", 4), t("CDTIPOOPER", 2), t("NMTIPOOPER", 30),
                                              f("NRSEQTPOPANA"), t("IDENTRSAIDOP", 1)};
const std::vector<FieldDef> authorisations = {t("CDGRUPOPER", 2), t("DSGRUPOPER", 30),  t("CDSETOR", 4),
                                              t("NMSETOR", 30),   t("IDAUTGRUPOP", 35), t("NRAUTGRUPOP", 3)};
// CDALMOXARIFE has size 7 here and 6 in locations, and DSALMOXARIFE has 50 here against 30 in
// controlRecord. Each list states what its own method answers, so the definitions cannot be
// shared.
const std::vector<FieldDef> warehouses = {t("CDALMOXARIFE", 7), t("DSALMOXARIFE", 50)};
const std::vector<FieldDef> locations = {t("CDALMOXARIFE", 6), t("CDLOCALESTOQ", 6), t("DSLOCALESTOQ", 30)};
const std::vector<FieldDef> chemists = {t("CDQUIMICO", 2), t("NMQUIMICO", 30), t("NRREGCRQ", 20)};
const std::vector<FieldDef> groups = {t("CDGRUPOPER", 2), t("DSGRUPOPER", 30)};

// The expected schedule times fall on full hours in December 2026, so day and hour are enough:
// at(18, 6) is 2026-12-18 06:00.
DateTime at(int day, int hour) { return DateTime::fromParts(2026, 12, day, hour); }

// One call and its answer. expected has the type of an argument because a method may answer a
// packet or, like GetSeqtpopana, a plain text.
struct ReadCase {
    const char* what;
    const char* method;
    std::vector<wire::Argument> args;
    wire::Argument expected;
};

// Several cases pin how codes are matched. Codes typed short are completed: warehouse "2" finds
// 000002, chemist " 2" finds 02 and group "2" finds 02. The code "x2" is no number and gives no
// rows instead of an error. "T" asks for all chemists or all operation types of a branch. An empty
// code lists all warehouses in getAlmoxarifado, but an empty warehouse in getLocalEstoq finds no
// location.
std::vector<ReadCase> readCases() {
    // Two cases share this row, since the codes "02" and "2" must lead to the same group.
    const wire::Row analista = {"02", "Analistas de Laboratório"};
    // An answer without rows still carries its full field list. A branch never scheduled is
    // different: it gets one row with two nulls and "Não agendado". The next number follows those
    // already held: group 02 holds CANA 001 and 002, so GetMaximo answers 3.0, while group 05
    // holds none and gets 1.0. GetMaximo gives its number as a float in a packet, GetSeqtpopana as
    // text.
    return {
        {"branch without control record", "GetControle", {"0004"}, DataPacket{controlRecord, {}}},
        {"method name in other letter case", "getcontrole", {"0004"}, DataPacket{controlRecord, {}}},
        {"stock flags", "getControlEstq", {"0002"}, DataPacket{stockFlags, {{"S", "N"}}}},
        {"stock flags of a branch without them", "getControlEstq", {"0004"}, DataPacket{stockFlags, {}}},
        {"active schedule", "getConsGeraReana", {"0001"}, DataPacket{schedule, {{at(18, 6), at(19, 6), "Ativo"}}}},
        {"inactive schedule", "getConsGeraReana", {"0002"}, DataPacket{schedule, {{at(8, 6), Null{}, "Inativo"}}}},
        {"never scheduled", "getConsGeraReana", {"0003"}, DataPacket{schedule, {{Null{}, Null{}, "Não agendado"}}}},
        {"report permissions of a branch",
         "getPermiRel",
         {"0002"},
         DataPacket{reportPermissions,
                    {{"CQ002", "02", "2", "Certificado de análise", "Analistas de Laboratório", "0002"}}}},
        {"operation types of a branch",
         "GetTipoOperAna",
         {"0003", "T"},
         DataPacket{operationTypes,
                    {{"0003", "01", "Compra para industrialização", 1.0, "E"},
                     {"0003", "05", "Retorno de industrialização", 2.0, "E"}}}},
        {"one operation type",
         "GetTipoOperAna",
         {"0001", "03"},
         DataPacket{operationTypes, {{"0001", "03", "Devolução de venda", 2.0, "E"}}}},
        {"operation type the branch lacks", "GetTipoOperAna", {"0001", "02"}, DataPacket{operationTypes, {}}},
        {"every authorisation",
         "GetPermissoes",
         {},
         DataPacket{authorisations,
                    {{"01", "Administradores", "0001", "Controle de Qualidade", "EXCA", "001"},
                     {"02", "Analistas de Laboratório", "0002", "Laboratório Físico-Químico", "CANA", "001"},
                     {"02", "Analistas de Laboratório", "0003", "Microbiologia", "CANA", "002"},
                     {"03", "Supervisores da Qualidade", "0001", "Controle de Qualidade", "ALTC", "001"},
                     {"03", "Supervisores da Qualidade", "0001", "Controle de Qualidade", "AUPA", "001"},
                     {"04", "Almoxarifes", "0004", "Almoxarifado", "IEIA", "001"}}}},
        {"control branch that is itself controlled",
         "GetVd_AnaUnif",
         {"0002"},
         DataPacket{{t("CDFILIAL", 4)}, {{"0002"}}}},
        {"control branch free to control", "GetVd_AnaUnif", {"0001"}, DataPacket{{t("CDFILIAL", 4)}, {}}},
        {"next operation-type number", "GetSeqtpopana", {"0001"}, std::string("4")},
        {"first operation-type number", "GetSeqtpopana", {"0002"}, std::string("1")},
        {"warehouses of a branch",
         "getAlmoxarifado",
         {"0001", ""},
         DataPacket{
             warehouses,
             {{"000001", "Almoxarifado Central"}, {"000002", "Almoxarifado de Amostras"}, {"000010", "Quarentena"}}}},
        {"warehouse typed without zeros",
         "getAlmoxarifado",
         {"0001", "2"},
         DataPacket{warehouses, {{"000002", "Almoxarifado de Amostras"}}}},
        {"warehouse typed in full",
         "getAlmoxarifado",
         {"0001", "000010"},
         DataPacket{warehouses, {{"000010", "Quarentena"}}}},
        {"warehouse of another branch", "getAlmoxarifado", {"0002", "2"}, DataPacket{warehouses, {}}},
        {"warehouse code that is no number", "getAlmoxarifado", {"0001", "x2"}, DataPacket{warehouses, {}}},
        {"locations of a warehouse",
         "getLocalEstoq",
         {"0001", "2", ""},
         DataPacket{locations,
                    {{"000002", "000001", "Prateleira A1"},
                     {"000002", "000002", "Prateleira A2"},
                     {"000002", "000003", "Câmara fria"}}}},
        {"one location",
         "getLocalEstoq",
         {"0001", "000002", "3"},
         DataPacket{locations, {{"000002", "000003", "Câmara fria"}}}},
        {"location of another warehouse", "getLocalEstoq", {"0001", "000001", "3"}, DataPacket{locations, {}}},
        {"location without warehouse", "getLocalEstoq", {"0001", "", "1"}, DataPacket{locations, {}}},
        {"every chemist",
         "getQuimico",
         {"T"},
         DataPacket{chemists,
                    {{"01", "Ana Paula Ribeiro", "CRQ-IV 04123456"},
                     {"02", "Carlos Eduardo Lima", "CRQ-IV 04234567"},
                     {"03", "Mariana Costa Santos", "CRQ-IX 09345678"}}}},
        {"chemist code filled with a blank",
         "getQuimico",
         {" 2"},
         DataPacket{chemists, {{"02", "Carlos Eduardo Lima", "CRQ-IV 04234567"}}}},
        {"unknown chemist", "getQuimico", {"04"}, DataPacket{chemists, {}}},
        {"operator group", "GetVdGrupoOper", {"02"}, DataPacket{groups, {analista}}},
        {"operator group typed short", "GetVdGrupoOper", {"2"}, DataPacket{groups, {analista}}},
        {"unknown operator group", "GetVdGrupoOper", {"09"}, DataPacket{groups, {}}},
        {"authorisation already held",
         "GetValidaGrupo",
         {"02", "CANA", "0003"},
         DataPacket{{t("CDGRUPOPER", 2)}, {{"02"}}}},
        {"authorisation in another sector",
         "GetValidaGrupo",
         {"02", "CANA", "0001"},
         DataPacket{{t("CDGRUPOPER", 2)}, {}}},
        {"authorisation without type", "GetValidaGrupo", {"02", "", "0003"}, DataPacket{{t("CDGRUPOPER", 2)}, {}}},
        {"next authorisation number", "GetMaximo", {"02", "CANA"}, DataPacket{{f("NRAUTGRUPOP")}, {{3.0}}}},
        {"first authorisation number", "GetMaximo", {"05", "CANA"}, DataPacket{{f("NRAUTGRUPOP")}, {{1.0}}}},
        {"report permission held",
         "GetVd_PermiRel",
         {"0001", "CQ002", "03", "2"},
         DataPacket{{t("CDRELATORIO", 8)}, {{"CQ002"}}}},
        {"report permission of another branch",
         "GetVd_PermiRel",
         {"0002", "CQ002", "03", "2"},
         DataPacket{{t("CDRELATORIO", 8)}, {}}},
    };
}

class Reads : public ServerTest {};

TEST_P(Reads, AnswerTheFieldsAndRowsOfTheReceivingDatasets) {
    for (const auto& c : readCases()) {
        const auto a = call(c.method, c.args);
        EXPECT_EQ(a.status, 200) << c.what << ": " << a.reply.error;
        EXPECT_TRUE(a.reply.result == c.expected) << c.what;
        // The arguments come back just as they were sent: a warehouse typed "2" is not returned as
        // "000002", although the search completes it.
        EXPECT_EQ(a.reply.vars, c.args) << c.what;
    }
}

TEST_P(Reads, ControlRecordKeepsNullApartFromTextAndNumbers) {
    const auto p = packet("GetControle", {"0002"});
    // Ends the test before rows[0] is read from an empty packet.
    ASSERT_EQ(p.rows.size(), 1u);
    const auto& row = p.rows[0];
    EXPECT_EQ(row[p.fieldIndex("CDFILIAL")], wire::Value("0002"));
    EXPECT_EQ(row[p.fieldIndex("NRDIASAVISO")], wire::Value(7.0));
    // A stock location that was never set has to arrive as Null, not as an empty text.
    EXPECT_EQ(row[p.fieldIndex("CDLOCALESTOQ")], wire::Value(Null{}));
    EXPECT_EQ(row[p.fieldIndex("CDFILICONTANAUNI")], wire::Value("0001"));
}

// Group 02 already holds CANA 001 and 002, and the insert adds 999, the highest number that fits
// the three characters of NRAUTGRUPOP. Since 1000 would not fit, the search turns to the lowest
// free number, which is 3.
TEST_P(Reads, AuthorisationNumbersFillTheLowestGapOnce999IsTaken) {
    *db << "INSERT INTO AUTGRUPOP (CDGRUPOPER, IDAUTGRUPOP, NRAUTGRUPOP, CDSETOR) VALUES ('02', 'CANA', '999', '0001')";
    EXPECT_TRUE(packet("GetMaximo", {"02", "CANA"}) == (DataPacket{{f("NRAUTGRUPOP")}, {{3.0}}}));
}

// The answer is one text in two parts separated by CR LF: the database connection, then a stamp of
// 14 digits from year to second. For the stored model, 20261108140000 reads as 2026-11-08
// 14:00:00.
TEST_P(Reads, ReportModelSettingsNameTheStoredModelAndItsLastChange) {
    auto known = client->call(testing::docFiscSaida, "RetornaRel", {"certificado.qr2", ""});
    ASSERT_EQ(known.status, 200) << known.reply.error;
    const std::string text = wire::argumentText(known.reply.result);
    const std::string connect = text.substr(0, text.find("\r\n"));
    // The right prefix depends on the database the test runs on, so either is accepted. The slash
    // in "sqlite:/" asks for an absolute path, unlike a relative "sqlite:data/zta.db".
    EXPECT_EQ(connect.rfind("sqlite:/", 0) == 0 || connect.rfind("postgresql://", 0) == 0, true) << connect;
    EXPECT_EQ(text.substr(text.find("\r\n") + 2), "20261108140000");
    // A stored model's name comes back in capitals although it was sent in small letters; the
    // unknown one below comes back as typed.
    EXPECT_EQ(known.reply.vars, (std::vector<wire::Argument>{"CERTIFICADO.QR2", ""}));

    auto unknown = client->call(testing::docFiscSaida, "RetornaRel", {"novo.qr2", ""});
    const std::string stamped = wire::argumentText(unknown.reply.result);
    // An unknown model has no stored change to report, yet it gets a stamp as well. Comparing it
    // with a fixed value works only while the server under test does not take it from the running
    // clock.
    EXPECT_EQ(stamped.substr(stamped.find("\r\n") + 2), "20261218100000");
    EXPECT_EQ(unknown.reply.vars, (std::vector<wire::Argument>{"novo.qr2", ""}));
}

// Only the presence of a text is checked, not its wording. An empty answer is what a press gives
// when a working relay has taken the warnings, so here it would hide that they are still waiting.
TEST_P(Reads, ExpiryWarningRoutineAnswersText) {
    auto a = client->call(testing::avisoAnaVenc, "EnviaEmailAnaVenc", {});
    ASSERT_EQ(a.status, 200) << a.reply.error;
    // No relay is configured: the demo analyses close to expiry stay queued, and the answer says so.
    EXPECT_FALSE(wire::argumentText(a.reply.result).empty());
}

ZTA_ON_EACH_DATABASE(Reads);

}  // namespace
}  // namespace server
