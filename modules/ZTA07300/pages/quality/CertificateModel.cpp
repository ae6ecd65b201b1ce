// The finished-product certificate: which model controls can be used, the choice of the model file,
// and "Editar Modelos", which opens the model in the report designer with the settings the
// outgoing-fiscal-documents server gives for it.
#include <filesystem>
#include <string_view>

#include "cli_ZTA07300.h"
#include "host/Orvane.h"
#include "host/forms/BtnPesquisa.h"
#include "host/forms/Consiste.h"
#include "host/forms/Messages.h"
#include "resources/MessageTable.h"
#include "strings/Utf8.h"
#include "vcl/DialogService.h"
#include "vcl/Exceptions.h"
#include "vcl/Label.h"
#include "vcl/OpenDialog.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DBCheckBox.h"
#include "vcl/data/DBEdit.h"
#include "vcl/data/DataSource.h"

namespace {

// The designer takes a connect string of up to 255 characters.
constexpr std::size_t kConnectStringLength = 255;

bool isPathDelimiter(char c) { return c == '/' || c == '\\'; }

// The folder of a path, without a trailing separator unless it is the root ("C:\" or "/").
std::string directoryOf(std::string_view path) {
    const auto last = path.find_last_of("/\\:");
    if (last == std::string_view::npos) return {};
    std::size_t end = last + 1;
    if (last > 0 && isPathDelimiter(path[last]) && !isPathDelimiter(path[last - 1]) && path[last - 1] != ':') --end;
    return std::string(path.substr(0, end));
}

// The text after the last path separator or drive colon.
std::string fileNameOf(std::string_view path) {
    const auto last = path.find_last_of("/\\:");
    return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

// The text split at line breaks (CR, LF or CR LF); a break at the end starts no further line.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// The model's time stamp YYYYMMDDhhmmss, read from the first 14 characters of the line.
wire::DateTime stampOf(const std::string& line) {
    const auto invalid = [&line] {
        return vcl::Exception("'" + line + "' is not a valid time stamp (YYYYMMDDhhmmss)");
    };
    if (line.size() < 14 || line.find_first_not_of("0123456789") < 14) throw invalid();
    const auto number = [&line](std::size_t from, std::size_t count) { return std::stoi(line.substr(from, count)); };
    const int year = number(0, 4);
    if (year < 1) throw invalid();
    try {
        return wire::DateTime::fromParts(year, number(4, 2), number(6, 2), number(8, 2), number(10, 2), number(12, 2));
    } catch (const wire::WireError&) {
        throw invalid();
    }
}

}  // namespace

void TfrmParamZTA::wireCertificateEvents() {
    dbcCertPrAcab->onClick = handler(&TfrmParamZTA::dbcCertPrAcabClick);
    DBCheckBox1->onClick = handler(&TfrmParamZTA::dbcCertPrAcabClick);
    btpCertPrAcab->onClick = handler(&TfrmParamZTA::btpCertPrAcabClick);
    sbtModelo->onClick = handler(&TfrmParamZTA::sbtModeloClick);
}

// Both boxes of the group judge the certificate box: without a certificate there is no model.
void TfrmParamZTA::dbcCertPrAcabClick(vcl::Component*) {
    const bool certificate = dbcCertPrAcab->checked();
    if (!certificate) dbeCertPrAcab->setText("");
    lblCertPrAcab->setEnabled(certificate);
    dbeCertPrAcab->setEnabled(certificate);
    btpCertPrAcab->setEnabled(certificate);
}

// The model is only referenced: the record keeps the path chosen on this machine.
void TfrmParamZTA::btpCertPrAcabClick(vcl::Component*) {
    if (!host::Consiste::EmptyString(dbeCertPrAcab->text()))
        opdDiretorio->setInitialDir(directoryOf(dbeCertPrAcab->text()));
    if (!opdDiretorio->execute()) return;
    vcl::Field& model = cdsControle->fieldByName("CDRELMODECERPRAC");
    // A path cut to the field's width would name another file.
    if (strings::utf8Length(opdDiretorio->fileName()) > static_cast<std::size_t>(model.size()))
        zta07300::report(*msgPadrao, "Arq_Rel_Tam");
    if (dtsPadrao->state() == vcl::DataSetState::Browse) cdsControle->edit();
    model.setAsString(opdDiretorio->fileName());
}

void TfrmParamZTA::sbtModeloClick(vcl::Component*) {
    EditaModelo(cdsControle->active() ? cdsControle->fieldByName("CDRELMODECERPRAC").asString() : std::string());
}

void TfrmParamZTA::EditaModelo(const std::string& stArquivo) {
    stArqName = stArquivo;
    stCodArq = fileNameOf(stArqName);
    std::vector<wire::Argument> args{stCodArq, std::string()};
    const host::ServerResult reply = host::Consiste::CheckResultServ(netDocFiscSaid.Call("RetornaRel", args), false, 0);
    stCodArq = wire::argumentText(reply.var(0));
    stTextStl = reply.text();
    FDiret = host::Orvane::ReportDir();

    // Connect string and time stamp; a reply of any other shape leaves those of the last run.
    stlReport = linesOf(stTextStl);
    if (stlReport.size() == 2) {
        rpddModelo.ConnectString = strings::utf8Truncate(stlReport[0], kConnectStringLength);
        stDtArq = stlReport[1];
        dtArq = stampOf(stDtArq);
    }

    // The existence test is made on the stored path; the designer opens the file of that name in
    // the report directory.
    std::error_code error;
    if (std::filesystem::is_regular_file(stArqName, error)) {
        notify(vcl::Property::Appearance);  // repaint before the designer takes over
        std::string report = strings::utf8Truncate(FDiret + stCodArq, host::TReportDesignerDialog::maxFileName);
        rpddModelo.EditReport(report, dtArq);
    } else {
        vcl::messageDlg(msgPadrao->Msg("Arq_Rel_Err"), vcl::MsgDlgType::Error, {vcl::MsgDlgBtn::OK});
    }
}
