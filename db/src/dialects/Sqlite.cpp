#include "Dialects.h"

namespace db::dialects {

namespace {

class Sqlite final : public Dialect {
public:
    Kind kind() const override { return Kind::SQLite; }
    std::string_view name() const override { return "SQLite"; }
    bool readsNatively() const override { return true; }
    // An INTEGER PRIMARY KEY is the row id, which SQLite numbers itself.
    std::string numberedKeyColumn(std::string_view name) const override {
        return std::string(name) + " INTEGER PRIMARY KEY";
    }
};

}  // namespace

const Dialect& sqlite() {
    static const Sqlite dialect;
    return dialect;
}

}  // namespace db::dialects
