/*
 * Queues the JSON ops that bring the page up to date, in the order they happened, until take()
 * hands them over and leaves the queue empty. Successive property changes of one element share a
 * single "set" op.
 */
#include "webws/Outbox.h"

namespace webws {

void Outbox::created(int id, const std::string& kind, const std::string& name, int parent) {
    ops_.push_back({{"op", "new"}, {"id", id}, {"kind", kind}, {"name", name}, {"parent", parent}});
}

bool Outbox::openFor(int id) const {
    return !ops_.empty() && ops_.back().value("op", "") == "set" && ops_.back().value("id", 0) == id;
}

void Outbox::set(int id, const std::string& key, nlohmann::json value) {
    // Only the last op is reused, so a change cannot slip ahead of an op queued in between.
    if (!openFor(id)) ops_.push_back({{"op", "set"}, {"id", id}});
    ops_.back()[key] = std::move(value);
}

bool Outbox::pending(int id, const std::string& key) const { return openFor(id) && ops_.back().contains(key); }

void Outbox::removed(int id) { ops_.push_back({{"op", "gone"}, {"id", id}}); }

void Outbox::command(nlohmann::json command) { ops_.push_back(std::move(command)); }

std::vector<nlohmann::json> Outbox::take() { return std::exchange(ops_, {}); }

}  // namespace webws
