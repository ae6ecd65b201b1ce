/*
 * Fills the database with the rows the screen tests start from. Each row goes through the local
 * insert to the schema's own one, with the master tables written ahead of the rows that use their
 * codes. Three branches exist, but the control record, stock flags, permissions and reanalysis
 * entry belong to 0001 alone; the tests use 0002 and 00AB as branches without such data. Nothing
 * is deleted beforehand.
 */
#include "harness/Fixture.h"

#include "schema/Schema.h"

namespace zta07300::testing {

namespace {

using wire::Null;
using wire::Value;

// No column names are passed, so a value's place in the list decides where it goes.
void insert(soci::session& session, const char* table, std::vector<Value> values) {
    server::schema::insert(session, table, values);
}

}  // namespace

void insertFixture(soci::session& session) {
    insert(session, "FILIAL", {"0001", "Matriz"});
    insert(session, "FILIAL", {"0002", "Filial Norte"});
    insert(session, "FILIAL", {"00AB", "Filial Sul"});
    insert(session, "TIPOOPERAC", {"01", "Compra para industrialização", "E"});
    insert(session, "TIPOOPERAC", {"02", "Venda de produção", "S"});
    insert(session, "GRUPOPER", {"01", "Laboratório"});
    insert(session, "GRUPOPER", {"02", "Expedição"});
    insert(session, "SETOR", {"0001", "Controle de Qualidade"});
    insert(session, "SETOR", {"0002", "Almoxarifado"});
    insert(session, "QUIMICO", {"01", "Ana Química", "CRQ-IV 04123456"});
    insert(session, "CONTROLEESTQ", {"0001", "S", "S"});
    insert(session, "ALMOXARIFADO", {"0001", "000001", "Almoxarifado de amostras"});
    insert(session, "LOCALESTOQ", {"0001", "000001", "000010", "Prateleira 10"});
    // Several tests compare literally with this row, among them the 3 and the model path, so a
    // change here has to be followed there.
    insert(session, "CONTROLECQ",
           {"0001",
            "3",
            "S",
            "N",
            "000010",
            "000001",
            "Almoxarifado de amostras",
            "Prateleira 10",
            "S",
            5.0,
            Null{},
            "cq@example.com",
            "S",
            "N",
            "S",
            "/modelos/certificado.qr2",
            "N",
            "01",
            "Ana Química",
            "N",
            "N",
            Null{},
            "N",
            "N",
            "N",
            "N",
            "S"});
    insert(session, "TIPOOPERANA", {"0001", 1.0, "01"});
    insert(session, "AUTGRUPOP", {"01", "CANA", "001", "0001"});
    insert(session, "PERMIREL", {"0001", "REL00001", "01", "2", "Certificado de análise"});
    insert(session, "AGENDAREANALISE",
           {"0001", "S", wire::DateTime::fromParts(2026, 1, 5, 8), wire::DateTime::fromParts(2026, 1, 6, 8)});
}

}  // namespace zta07300::testing
