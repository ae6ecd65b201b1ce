#pragma once
// Runs a method's writes in one transaction: committed when `work` returns, rolled back when it throws.

#include <functional>

#include "rpc/Module.h"

namespace server::modules {

void inTransaction(rpc::Call& call, const std::function<void()>& work);

}  // namespace server::modules
