#include "host/data/DataModule.h"

#include <stdexcept>

namespace host {

namespace {

std::unique_ptr<TdtmDBGeral>& instance() {
    static std::unique_ptr<TdtmDBGeral> module;
    return module;
}

}  // namespace

TdtmDBGeral::TdtmDBGeral(std::string_view connection)
    : kind_(db::parseTarget(connection).kind), session_(db::open(connection)), statements_(*session_) {}

void TdtmDBGeral::readOnly(const std::function<void(soci::session&)>& read) {
    // SOCI keeps a Firebird transaction running between statements, and its snapshot would hide
    // what others committed since it began: end it, so that the read starts a fresh one.
    if (kind_ == db::Kind::Firebird)
        session_->rollback();
    else
        session_->begin();
    try {
        read(*session_);
    } catch (...) {
        try {
            session_->rollback();
        } catch (const soci::soci_error&) {
            // The read's own error says more than the failed rollback after it.
        }
        throw;
    }
    session_->rollback();
}

ResultSet TdtmDBGeral::readPrepared(const std::string& statement, const StatementValues& values) {
    ResultSet result;
    readOnly([&](soci::session&) { result = statements_.read(statement, values); });
    return result;
}

TdtmDBGeral& dtmDBGeral() {
    if (!instance()) throw std::logic_error("the host's data module dtmDBGeral is not open");
    return *instance();
}

void openDtmDBGeral(std::string_view connection) { instance() = std::make_unique<TdtmDBGeral>(connection); }

void closeDtmDBGeral() { instance().reset(); }

}  // namespace host
