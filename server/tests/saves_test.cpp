// Saving change sets through the Set methods of a real server: each kind of change, conflicts
// between users, constraints, atomicity, the audit and the null-field list.

#include <gtest/gtest.h>
#include <latch>
#include <thread>

#include "support/Deltas.h"
#include "support/ServerTest.h"

namespace server {
namespace {

using testing::deleted;
using testing::inserted;
using testing::modified;
using testing::ServerTest;
using wire::Delta;
using wire::Null;
using Table = std::vector<std::vector<std::string>>;

// Each test has its own freshly loaded database, so a test may change any branch and expect the
// audit table to hold nothing but its own saves. In the demo data branches 0001 and 0002 have a
// control record, while 0004 has none and is free for inserts.
class Saves : public ServerTest {
protected:
    // The control record of a branch as the screen loads it, and a change set over its fields.
    wire::DataPacket control(const std::string& branch) { return packet("GetControle", {branch}); }
    // The field list is read from branch 0001 whatever branch the row belongs to. The row carries
    // its own key, so this also works for a change to branch 0002.
    Delta controlChange(const wire::DeltaRow& row) { return Delta{control("0001").fields, {row}}; }

    // Reads the column straight from the database, so that a save is checked without relying on
    // GetControle. A null comes back as the text "<null>", and a missing record makes at(0) throw,
    // which fails the test.
    std::string controlField(const std::string& branch, const std::string& field) {
        return query("SELECT " + field + " FROM CONTROLECQ WHERE CDFILIAL = '" + branch + "'").at(0).at(0);
    }
    // Ordering by NRAUDITORIA gives the entries in the order they were written, so the tests can
    // compare the sequence as well as the content.
    Table audit() {
        return query(
            "SELECT NMTABELA, DSCHAVE, NMCAMPO, DSVALORANTIGO, DSVALORNOVO FROM AUDITORIA ORDER BY NRAUDITORIA");
    }
};

TEST_P(Saves, InsertModifyAndDeleteAreAppliedAndAudited) {
    // The packet for 0004 has no rows yet, but it still carries the field list that a change set
    // needs.
    const auto fields = control("0004").fields;
    wire::Row record(fields.size(), Null{});
    record[0] = "0004";
    record[2] = "S";   // IDCONTROLOCAL
    record[9] = 30.0;  // NRDIASAVISO
    auto a = call("SetControle", {Delta{fields, {inserted(record)}}, ""});
    ASSERT_EQ(a.status, 200) << a.reply.error;
    EXPECT_EQ(control("0004").rows, std::vector<wire::Row>{record});

    // The row goes out with the values just inserted as its originals, because the server compares
    // the originals of changed fields with what is stored.
    a = call("SetControle",
             {Delta{fields, {modified(fields, record, {{"IDCONTROLOCAL", "N"}, {"NRDIASAVISO", Null{}}})}}, ""});
    ASSERT_EQ(a.status, 200) << a.reply.error;
    EXPECT_EQ(controlField("0004", "IDCONTROLOCAL"), "N");
    EXPECT_EQ(controlField("0004", "NRDIASAVISO"), "<null>");

    // The delete has to describe the row as the update left it, so the two edited fields are
    // brought up to date first.
    wire::Row changed = record;
    changed[2] = "N";
    changed[9] = Null{};
    a = call("SetControle", {Delta{fields, {deleted(changed)}}, ""});
    ASSERT_EQ(a.status, 200) << a.reply.error;
    EXPECT_TRUE(control("0004").rows.empty());

    // Fields that are null both before and after leave no entry. The insert writes three entries
    // for its three filled fields, the update two, and the delete two, since NRDIASAVISO was
    // already null by then. The number 30.0 is audited as "30".
    EXPECT_EQ(audit(), (Table{{"CONTROLECQ", "CDFILIAL=0004", "CDFILIAL", "<null>", "0004"},
                              {"CONTROLECQ", "CDFILIAL=0004", "IDCONTROLOCAL", "<null>", "S"},
                              {"CONTROLECQ", "CDFILIAL=0004", "NRDIASAVISO", "<null>", "30"},
                              {"CONTROLECQ", "CDFILIAL=0004", "IDCONTROLOCAL", "S", "N"},
                              {"CONTROLECQ", "CDFILIAL=0004", "NRDIASAVISO", "30", "<null>"},
                              {"CONTROLECQ", "CDFILIAL=0004", "CDFILIAL", "0004", "<null>"},
                              {"CONTROLECQ", "CDFILIAL=0004", "IDCONTROLOCAL", "N", "<null>"}}));
}

TEST_P(Saves, SecondUserEditingTheSameFieldIsRefusedAndTheFirstKept) {
    const auto loaded = control("0001");
    // A second client with its own connection stands for the other user. Both users edit from the
    // same loaded row.
    testing::Client other(server->port());
    const auto first =
        call("SetControle", {controlChange(modified(loaded.fields, loaded.rows[0], {{"IDAUDITANA", "N"}})), ""});
    ASSERT_EQ(first.status, 200) << first.reply.error;

    // Only IDAUDITANA collides with the first save. NRDIAMINQUA was touched by nobody else, yet it
    // must not be saved either, because a row is refused as a whole.
    const auto second = other.call(
        testing::paramCQ, "SetControle",
        {controlChange(modified(loaded.fields, loaded.rows[0], {{"IDAUDITANA", "S"}, {"NRDIAMINQUA", "99"}})), ""});
    EXPECT_EQ(second.status, 409);
    EXPECT_NE(second.reply.error.find("Outro usuário alterou o registro de controle da filial (CDFILIAL=0001)"),
              std::string::npos)
        << second.reply.error;
    EXPECT_EQ(controlField("0001", "IDAUDITANA"), "N");
    EXPECT_EQ(controlField("0001", "NRDIAMINQUA"), "30");
    // The single entry is the first user's change, so the refused save left nothing in the audit.
    EXPECT_EQ(audit().size(), 1u);
}

TEST_P(Saves, EditsOfOtherFieldsMeanwhileApplyAndNumbersCompareWithinRoundingError) {
    const auto loaded = control("0001");
    ASSERT_EQ(
        call("SetControle", {controlChange(modified(loaded.fields, loaded.rows[0], {{"IDAUDITANA", "N"}})), ""}).status,
        200);
    *db << "UPDATE CONTROLECQ SET NRDIASAVISO = 0.3 WHERE CDFILIAL = '0001'";
    // This row was loaded before the save above, so its IDAUDITANA is out of date. That must not
    // matter, since the change set below does not change that field.
    wire::Row original = loaded.rows[0];
    // The sum differs from the stored 0.3 only in its last bits. An exact comparison would take it
    // for another user's edit and answer 409.
    original[loaded.fieldIndex("NRDIASAVISO")] = 0.1 + 0.2;  // 0.30000000000000004

    const auto later =
        call("SetControle", {controlChange(modified(loaded.fields, original, {{"NRDIASAVISO", 20.0}})), ""});
    EXPECT_EQ(later.status, 200) << later.reply.error;
    EXPECT_EQ(controlField("0001", "NRDIASAVISO"), "20");
    // The first user's value survives, which shows that the outdated original was not written back
    // along with the changed field.
    EXPECT_EQ(controlField("0001", "IDAUDITANA"), "N");
}

TEST_P(Saves, ReportPermissionDescriptionChangesAreSavedAndDuplicatesFailTheSave) {
    const auto loaded = packet("getPermiRel", {"0001"});
    const wire::Row& row = loaded.rows[0];
    const auto edit =
        call("SetPermiRel", {Delta{loaded.fields, {modified(loaded.fields, row, {{"DSINFOREL", "Laudo revisado"}})}}});
    EXPECT_EQ(edit.status, 200) << edit.reply.error;

    // The insert repeats the first three values and the branch of a stored row and differs only in
    // its description, so the description plays no part in what counts as a duplicate.
    const auto duplicate =
        call("SetPermiRel", {Delta{loaded.fields, {inserted({row[0], row[1], row[2], "Outro", Null{}, "0001"})}}});
    EXPECT_EQ(duplicate.status, 409);
    EXPECT_NE(duplicate.reply.error.find("Relatório já cadastrado para o Grupo de Operadores neste tipo de processo."),
              std::string::npos)
        << duplicate.reply.error;
    // The refused insert did not overwrite the description saved before it.
    EXPECT_EQ(packet("getPermiRel", {"0001"}).rows[0][3], wire::Value("Laudo revisado"));
}

TEST_P(Saves, RowDeletedMeanwhileIsReportedAsDeleted) {
    const auto loaded = packet("getPermiRel", {"0002"});
    // The deletion has to succeed first, otherwise the later edit would not meet a missing row.
    ASSERT_EQ(call("SetPermiRel", {Delta{loaded.fields, {deleted(loaded.rows[0])}}}).status, 200);
    const auto late = call("SetPermiRel",
                           {Delta{loaded.fields, {modified(loaded.fields, loaded.rows[0], {{"DSINFOREL", "Outro"}})}}});
    EXPECT_EQ(late.status, 409);
    // The status is 409 as for an edited row, so only the message tells the user that the row is
    // gone and not merely changed.
    EXPECT_NE(late.reply.error.find("Outro usuário excluiu a permissão de relatório"), std::string::npos)
        << late.reply.error;
}

TEST_P(Saves, TwoUsersInsertingTheSameOperationTypeAtOnceStoreOneRow) {
    const auto fields = packet("GetTipoOperAna", {"0001", "T"}).fields;
    for (const char* type : {"02", "05"}) {
        // A latch can be used only once, so each round makes its own. Both threads connect and
        // build their row before they wait on it, which lets the two calls leave as close together
        // as possible.
        std::latch start(2);
        // Each thread writes only its own element and the vector is read after both joins, so no
        // lock is needed.
        std::vector<int> statuses(2);
        std::vector<std::thread> users;
        for (int u = 0; u < 2; ++u)
            users.emplace_back([&, u] {
                testing::Client user(server->port());
                // The fourth value is 10 for one user and 11 for the other, so the rows clash only
                // in branch and operation type.
                const wire::Row row = {"0001", type, Null{}, 10.0 + u, "E"};
                start.arrive_and_wait();
                statuses[u] = user.call(testing::paramCQ, "SetTipoOperAna", {Delta{fields, {inserted(row)}}}).status;
            });
        for (auto& u : users) u.join();
        // Either user may win the race. Sorting turns 409, 200 into 200, 409, so one expectation
        // covers both outcomes.
        std::sort(statuses.begin(), statuses.end());
        EXPECT_EQ(statuses, (std::vector<int>{200, 409})) << type;
        EXPECT_EQ(query(std::string("SELECT COUNT(*) FROM TIPOOPERANA WHERE CDFILIAL = '0001' AND CDTIPOOPER = '") +
                        type + "'"),
                  (Table{{"1"}}));
    }
}

TEST_P(Saves, ChangeSetFailingHalfWayLeavesNothingApplied) {
    const auto loaded = packet("getPermiRel", {"0001"});
    // The order matters: a valid insert and a valid edit come before the insert of a row that
    // already exists. The failure therefore arrives when two changes have already been accepted,
    // and these must be undone.
    const Delta delta{
        loaded.fields,
        {inserted({"CQ010", "02", "1", "Novo relatório", Null{}, "0001"}),
         modified(loaded.fields, loaded.rows[0], {{"DSINFOREL", "Descrição alterada"}}), inserted(loaded.rows[1])}};
    const auto a = call("SetPermiRel", {delta});
    EXPECT_EQ(a.status, 409);
    EXPECT_NE(a.reply.error.find("Relatório já cadastrado para o Grupo de Operadores neste tipo de processo."),
              std::string::npos)
        << a.reply.error;
    EXPECT_EQ(packet("getPermiRel", {"0001"}), loaded);
    // Audit entries are undone together with the changes they describe.
    EXPECT_TRUE(audit().empty());
}

TEST_P(Saves, NullFieldListStoresEmptyFieldsAsNullAndKeepsDefaultedFlags) {
    const auto fields = control("0004").fields;
    // Text fields start as empty strings, not nulls, so that it is the list that decides which of
    // them are stored as null.
    wire::Row record(fields.size(), std::string());
    record[0] = "0004";
    record[9] = Null{};
    record[14] = "N";   // IDCERPRACABDANFE, defaulted after the list was built
    record[16] = "N";   // IDFICHAEMERDANFE
    record[17] = "01";  // CDQUIMICO
    // The list names each field except the first and CDQUIMICO, with "|" after every name. It thus
    // also names the two flags that hold "N", which must keep their value in spite of being
    // listed.
    std::string list;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (i != 0 && i != 17) list += fields[i].name + "|";

    auto a = call("SetControle", {Delta{fields, {inserted(record)}}, list});
    ASSERT_EQ(a.status, 200) << a.reply.error;
    EXPECT_EQ(query("SELECT DSEMAILAVISO, NRDIASAVISO, IDCERPRACABDANFE, IDFICHAEMERDANFE, CDQUIMICO FROM CONTROLECQ "
                    "WHERE CDFILIAL = '0004'"),
              (Table{{"<null>", "<null>", "N", "N", "01"}}));
    // The server sends the list back in the second argument, without the names of fields that were
    // stored with a value.
    const std::string stored = std::get<std::string>(a.reply.vars.at(1));
    EXPECT_EQ(stored.find("IDCERPRACABDANFE"), std::string::npos) << stored;
    // "NRDIAMINQUA" has 11 characters, the separator 1 and "IDCONTROLOCAL" 13, which makes 25. The
    // names that stay on the list keep their order.
    EXPECT_EQ(stored.substr(0, 25), "NRDIAMINQUA|IDCONTROLOCAL");

    // Emptied later while editing: stored as null too.
    const auto loaded = control("0004");
    // The edit starts from the row as loaded again, since the database now holds nulls where the
    // inserted record had empty strings. The list comes back unchanged because its only field did
    // become null.
    a = call("SetControle", {Delta{fields, {modified(fields, loaded.rows[0], {{"CDQUIMICO", ""}})}}, "CDQUIMICO|"});
    ASSERT_EQ(a.status, 200) << a.reply.error;
    EXPECT_EQ(controlField("0004", "CDQUIMICO"), "<null>");
    EXPECT_EQ(a.reply.vars.at(1), wire::Argument("CDQUIMICO|"));
}

TEST_P(Saves, OperationTypesAreEntryTypesOfBranchesWithoutUnifiedControl) {
    const auto stored = packet("GetTipoOperAna", {"0001", "T"});
    const auto& fields = stored.fields;
    struct Case {
        const char* what;
        wire::DeltaRow row;
        int status;
        const char* message;
    };
    // Both rules are tried through an insert and through an edit of a stored row, so neither way
    // of saving can get round them. The valid case comes last and is the only one that changes the
    // database.
    const std::vector<Case> cases = {
        {"exit type", inserted({"0003", "51", Null{}, 3.0, "S"}), 409, "Tipo de Operação não cadastrado."},
        {"branch under unified control", inserted({"0002", "01", Null{}, 1.0, "E"}), 409,
         "Não deverá possuir tipo de operação"},
        {"stored row changed to an exit type", modified(fields, stored.rows[0], {{"CDTIPOOPER", "51"}}), 409,
         "Tipo de Operação não cadastrado."},
        {"stored row moved to a branch under unified control", modified(fields, stored.rows[0], {{"CDFILIAL", "0002"}}),
         409, "Não deverá possuir tipo de operação"},
        {"entry type", inserted({"0003", "02", Null{}, 3.0, "E"}), 200, ""},
    };
    for (const auto& c : cases) {
        const auto a = call("SetTipoOperAna", {Delta{fields, {c.row}}});
        EXPECT_EQ(a.status, c.status) << c.what << ": " << a.reply.error;
        // An empty message is found in any text, so this check passes by itself for the case that
        // is saved.
        EXPECT_NE(a.reply.error.find(c.message), std::string::npos) << c.what << ": " << a.reply.error;
    }
    // The description was sent as null and comes back filled, so it is looked up from the
    // operation type when reading.
    EXPECT_EQ(packet("GetTipoOperAna", {"0003", "02"}).rows,
              (std::vector<wire::Row>{{"0003", "02", "Compra para comercialização", 3.0, "E"}}));
    // The refused edits left the rows of branch 0001 as they were loaded.
    EXPECT_EQ(packet("GetTipoOperAna", {"0001", "T"}), stored);
}

TEST_P(Saves, AuthorisationsAreUniqueByGroupTypeAndSector) {
    const auto loaded = packet("GetPermissoes", {});
    // The last value is not part of the uniqueness rule: group, type and sector alone make this a
    // duplicate. The same row with sector 0001 is accepted below.
    const auto duplicate =
        call("SetPermissoes", {Delta{loaded.fields, {inserted({"02", Null{}, "0003", Null{}, "CANA", "003"})}}});
    EXPECT_EQ(duplicate.status, 409);
    EXPECT_NE(duplicate.reply.error.find("Permissão por grupo de operador já cadastrada."), std::string::npos);

    // One insert and one delete travel in the same change set, so the number of rows stays the
    // same afterwards.
    const auto saved = call(
        "SetPermissoes",
        {Delta{loaded.fields, {inserted({"02", Null{}, "0001", Null{}, "CANA", "003"}), deleted(loaded.rows[0])}}});
    ASSERT_EQ(saved.status, 200) << saved.reply.error;
    const auto now = packet("GetPermissoes", {});
    EXPECT_EQ(now.rows.size(), loaded.rows.size());
    // The two descriptions sent as null are filled in on reading.
    EXPECT_EQ(now.rows[2],
              (wire::Row{"02", "Analistas de Laboratório", "0001", "Controle de Qualidade", "CANA", "003"}));
}

TEST_P(Saves, ControlRecordKeepsTheReanalysisSchedule) {
    const wire::DataPacket inactive = control("0002");
    ASSERT_EQ(call("SetControle",
                   {controlChange(modified(inactive.fields, inactive.rows[0], {{"IDGERAREANALISE", "S"}})), ""})
                  .status,
              200);
    // The test never writes the schedule itself. Saving the control record with IDGERAREANALISE
    // set to "S" is what brings it into this state.
    const auto on = packet("getConsGeraReana", {"0002"});
    EXPECT_EQ(on.rows.at(0), (wire::Row{wire::DateTime::fromParts(2026, 12, 8, 6),
                                        wire::DateTime::fromParts(2026, 12, 19, 6), "Ativo"}));

    const wire::DataPacket active = control("0001");
    ASSERT_EQ(
        call("SetControle", {controlChange(modified(active.fields, active.rows[0], {{"IDGERAREANALISE", "N"}})), ""})
            .status,
        200);
    // Switching the flag off empties the second time, while the row itself stays, with its first
    // time and the state "Inativo".
    const auto off = packet("getConsGeraReana", {"0001"});
    EXPECT_EQ(off.rows.at(0), (wire::Row{wire::DateTime::fromParts(2026, 12, 18, 6), Null{}, "Inativo"}));
}

// The recipient and copy texts follow the expiry-warning routine's rule; a text stored before the
// rule stays until it is edited.
TEST_P(Saves, WarningAddressesTheRoutineWouldRefuseAreRefusedWhenSet) {
    *db << "UPDATE CONTROLECQ SET DSCCEMAILAVISO = 'antigo@' WHERE CDFILIAL = '0001'";
    const auto loaded = control("0001");
    const auto& fields = loaded.fields;
    struct Case {
        const char* field;
        wire::Value text;
        const char* refusal;  // empty: saved
    };
    // Addresses may be separated by semicolons or commas, and one bad address refuses the whole
    // text, with the message quoting just that address. A separator at the end and a null text are
    // both accepted.
    const std::vector<Case> cases = {
        {"DSEMAILAVISO", "qualidade@", "E-mail inválido \"qualidade@\" no e-mail para aviso de reanálise."},
        {"DSEMAILAVISO", "qualidade@matriz.com.br; gerente matriz", "E-mail inválido \"gerente matriz\""},
        {"DSCCEMAILAVISO", "auditoria@grupo.com.br, @grupo.com.br", "E-mail inválido \"@grupo.com.br\" no Cc."},
        {"DSCCEMAILAVISO", "auditoria@grupo.com.br, diretoria@grupo.com.br;", ""},
        {"DSEMAILAVISO", "qualidade@matriz.com.br", ""},
        {"DSCCEMAILAVISO", Null{}, ""},
    };
    for (const auto& c : cases) {
        // The row is read again for every case, because a case that saves changes the originals
        // which the next one must send.
        const wire::Row stored = control("0001").rows.at(0);
        const auto a = call("SetControle", {controlChange(modified(fields, stored, {{c.field, c.text}})), ""});
        const std::string what = std::string(c.field) + " = " + wire::displayText(c.text);
        if (*c.refusal) {
            EXPECT_EQ(a.status, 409) << what;
            EXPECT_NE(a.reply.error.find(c.refusal), std::string::npos) << what << ": " << a.reply.error;
            EXPECT_EQ(control("0001").rows.at(0), stored) << what << " changed nothing";
        } else {
            EXPECT_EQ(a.status, 200) << what << ": " << a.reply.error;
        }
    }

    // Another field edited over a malformed copy text stored before saves and keeps the text.
    *db << "UPDATE CONTROLECQ SET DSCCEMAILAVISO = 'antigo@' WHERE CDFILIAL = '0001'";
    // The last case above cleared the copy text, so it was made malformed again and the row is
    // read afresh. The text is not among the changed fields, so it is not checked.
    const auto a =
        call("SetControle", {controlChange(modified(fields, control("0001").rows.at(0), {{"NRDIASAVISO", 9.0}})), ""});
    EXPECT_EQ(a.status, 200) << a.reply.error;
    EXPECT_EQ(controlField("0001", "DSCCEMAILAVISO"), "antigo@");

    wire::Row record(fields.size(), Null{});
    record[0] = "0004";
    record[static_cast<std::size_t>(loaded.fieldIndex("DSEMAILAVISO"))] = "qualidade@sul";
    // The local variable has the same name as the helper function and hides it, hence the
    // qualified call.
    const auto inserted = call("SetControle", {Delta{fields, {testing::inserted(record)}}, ""});
    EXPECT_EQ(inserted.status, 409) << "a new record's texts follow the rule too";
    EXPECT_TRUE(control("0004").rows.empty());
}

// Parameterised tests run only for the values given here. This runs the suite once for SQLite and
// once for PostgreSQL, where it is skipped if no cluster is available.
ZTA_ON_EACH_DATABASE(Saves);

}  // namespace
}  // namespace server
