#include <gtest/gtest.h>

#include "db/Database.h"

TEST(Database, ParsesEachKindOfConnection) {
    EXPECT_EQ(db::parseTarget("sqlite:/tmp/a.db").kind, db::Kind::SQLite);
    EXPECT_EQ(db::parseTarget("postgresql://u@127.0.0.1:5432/zta").backend, "postgresql");
    EXPECT_EQ(db::parseTarget("firebird:service=x user=SYSDBA").connect, "service=x user=SYSDBA");
    EXPECT_EQ(db::parseTarget("mssql-odbc:DSN=x").kind, db::Kind::MSSQL);
    EXPECT_THROW(db::parseTarget("mysql://x"), db::DatabaseError);
}

TEST(Database, DescribeHidesPasswords) {
    EXPECT_EQ(db::describe("firebird:service=x user=SYSDBA password=secret"), "firebird:service=x user=SYSDBA password=***");
    EXPECT_EQ(db::describe("postgresql://zta:secret@host/db"), "postgresql://zta:***@host/db");
}

TEST(Database, SqliteConnectionKnowsNvl) {
    auto session = db::open("sqlite::memory:");
    soci::indicator ind;
    std::string value;
    *session << "select NVL(NULL, 'b')", soci::into(value, ind);
    EXPECT_EQ(value, "b");
    *session << "select NVL('a', 'b')", soci::into(value, ind);
    EXPECT_EQ(value, "a");
}
