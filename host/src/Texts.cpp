/*
 * Holds the wording of the host's messages, keyed by HostText, and fills in their values. Callers
 * that need no values take the plain text; the others pass theirs in the order of the %s marks,
 * and that overload looks the text up through the first one. The lookup and the filling themselves
 * are left to vcl's text helpers, which work on the table here.
 */
#include "host/Texts.h"

#include <utility>

#include "vcl/Texts.h"

namespace host {
namespace {

// The order of the %s marks is a contract with the callers: ProcessCannotStart is given the
// program and then the reason, PackageNoSymbol the file and then the symbol. A rewording that
// swaps two marks would swap the values in the message.
constexpr std::pair<HostText, std::string_view> table[] = {
    {HostText::ProcessNothingToStart, "nenhum programa a iniciar"},
    {HostText::ProcessCannotStart, "não foi possível iniciar %s: %s"},
    {HostText::ProcessLost, "o acompanhamento de %s se perdeu: %s"},
    {HostText::ProcessSignal, "%s foi encerrado pelo sinal %s"},
    {HostText::PackageCannotLoad, "não foi possível carregar o pacote %s: %s"},
    {HostText::PackageNoIniProc, "o pacote %s não exporta IniProc"},
    {HostText::PackageNoSymbol, "o pacote %s não exporta nada com o nome %s"},
    {HostText::DesignerPathTooLong, "o caminho do arquivo do relatório tem mais de %s caracteres: %s"},
    {HostText::DesignerFailed, "o editor de relatórios %s terminou com o status %s"},
    {HostText::DesignerUnclosedQuote, "a linha de comando do editor de relatórios tem uma aspa não fechada"},
    {HostText::DesignerNoCommand, "a linha de comando do editor de relatórios está vazia"},
    {HostText::NetWhere, "%s em %s:%s"},
    {HostText::NetMethod, "%s, método %s"},
    {HostText::NetNoAddress, "nenhum endereço de servidor foi definido"},
    {HostText::NetTokenInClear,
     "o token de acesso nunca é enviado por HTTP sem criptografia a outra máquina; defina server_tls = on"},
    {HostText::NetCannotConnect, "não foi possível conectar: %s"},
    {HostText::NetHttpStatus, "o servidor respondeu com o status HTTP %s"},
    {HostText::NetCertificateRefused, "o certificado do servidor foi recusado: %s"},
    {HostText::NetCertificateName, "não foi emitido para %s"},
    {HostText::NetNoTls, "nenhuma conexão TLS pôde ser feita (o servidor atende por HTTPS?)"},
    {HostText::NetNoAuthorities, "as autoridades certificadoras para verificar o servidor não podem ser lidas"},
    {HostText::NetUnreachable, "o servidor não pode ser alcançado"},
    {HostText::NetConnectTimeout, "nenhuma conexão em %s s"},
    {HostText::NetReadFailed, "a conexão caiu, ou nenhuma resposta veio em %s s"},
    {HostText::NetWriteFailed, "a chamada não pôde ser enviada"},
    {HostText::NetTransportError, "erro de transporte %s"},
    {HostText::NetUnreadable, "resposta ilegível (status HTTP %s): %s"},
    {HostText::NetArgumentCount, "a resposta traz %s argumentos para %s enviados"},
};

}  // namespace

std::string_view hostText(HostText id) { return vcl::textOf(table, id); }

// The values are views, so a temporary such as std::to_string(9) need only last for the call; the
// text comes back as a string of its own. ProcessSignal with "editor" and "9" gives "editor foi
// encerrado pelo sinal 9".
std::string hostText(HostText id, std::initializer_list<std::string_view> values) {
    return vcl::withValues(hostText(id), values);
}

}  // namespace host
