/*
 * An exception from the work skips the commit and passes on to the caller.
 */
#include "Transaction.h"

#include "sql/Transaction.h"

namespace server::modules {

void inTransaction(rpc::Call& call, const std::function<void()>& work) {
    sql::Transaction transaction(call.session, call.kind);
    work();
    transaction.commit();
}

}  // namespace server::modules
