#include "vcl/Texts.h"

#include <utility>

namespace vcl {
namespace {

constexpr std::pair<LibText, std::string_view> table[] = {
    {LibText::DeleteRecordQuestion, "Excluir registro?"},
    {LibText::CloseUnsavedQuestion, "Existem alterações não gravadas. Deseja fechar e descartá-las?"},
    {LibText::ButtonYes, "&Sim"},
    {LibText::ButtonNo, "&Não"},
    {LibText::ButtonOK, "OK"},
    {LibText::ButtonCancel, "Cancelar"},
    {LibText::ButtonAbort, "&Anular"},
    {LibText::ButtonRetry, "&Repetir"},
    {LibText::ButtonIgnore, "&Ignorar"},
    {LibText::ButtonAll, "&Todos"},
    {LibText::ButtonNoToAll, "Nã&o para todos"},
    {LibText::ButtonYesToAll, "Sim para t&odos"},
    {LibText::ButtonHelp, "Aj&uda"},
    {LibText::ButtonClose, "&Fechar"},
    {LibText::CaptionWarning, "Aviso"},
    {LibText::CaptionError, "Erro"},
    {LibText::CaptionInformation, "Informação"},
    {LibText::CaptionConfirmation, "Confirmação"},
    {LibText::BusySaving, "Gravando..."},
    {LibText::BusyQuerying, "Consultando..."},
    {LibText::SearchPrompt, "Procurar:"},
    {LibText::SearchHint, "Pesquisar"},
    {LibText::SearchEmpty, "Nenhum registro encontrado."},
    {LibText::FindTitle, "Procurar"},
    {LibText::FindField, "Campo:"},
    {LibText::FindValue, "Valor:"},
    {LibText::FindButton, "&Procurar"},
    {LibText::FindNotFound, "Registro não encontrado."},
    {LibText::FindNothingToSearch, "Não há registros para procurar."},
    {LibText::OpenTitle, "Abrir"},
    {LibText::OpenFolderType, "Pasta"},
    {LibText::OpenFileType, "Arquivo"},
    {LibText::OpenFileOfType, "Arquivo %s"},
    {LibText::DesignerTitle, "Editor de Relatórios"},
    {LibText::DesignerModel, "Modelo:"},
    {LibText::DesignerConnection, "Conexão:"},
    {LibText::DesignerDate, "Data:"},
    {LibText::DesignerUnreadable, "O arquivo do modelo não pode ser lido."},
    {LibText::UnknownError, "Erro desconhecido"},
    {LibText::CannotFocus, "Não é possível focar uma janela desabilitada ou invisível"},
    {LibText::DataSetClosed, "Não é possível executar esta operação em um conjunto de dados fechado"},
    {LibText::DataSetOpen, "Não é possível executar esta operação em um conjunto de dados aberto"},
    {LibText::DataSetEmpty, "Não é possível executar esta operação em um conjunto de dados vazio"},
    {LibText::NotEditing, "O conjunto de dados não está em modo de edição ou inserção"},
    {LibText::FieldReadOnly, "O campo '%s' não pode ser modificado"},
    {LibText::FieldNotFound, "Campo '%s' não encontrado"},
    {LibText::InvalidFloat, "'%s' não é um valor de ponto flutuante válido"},
    {LibText::InvalidDateTime, "'%s' não é uma data e hora válida"},
    {LibText::DuplicateField, "Nome de campo '%s' repetido"},
    {LibText::MissingDataPacket, "Faltam o provedor de dados ou o pacote de dados"},
    {LibText::PacketFieldMissing, "O campo '%s' não está no pacote de dados"},
    {LibText::PacketDuplicateField, "Nome de campo '%s' repetido no pacote de dados"},
    {LibText::PacketRowSize, "A linha %s tem %s valores; esperados %s"},
    {LibText::PacketValueType, "Linha %s, campo %s: não é um valor %s"},
    {LibText::PacketTextTooLong, "Linha %s, campo %s: texto com mais de %s caracteres"},
};

}  // namespace

std::string_view libText(LibText id) { return textOf(table, id); }

std::string libText(LibText id, std::initializer_list<std::string_view> values) {
    return withValues(libText(id), values);
}

std::string withValues(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    auto value = values.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "%s") == 0 && value != values.end()) {
            out += *value++;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace vcl
