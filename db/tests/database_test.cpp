#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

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

TEST(Database, SqliteFileNamesAreTakenWhole) {
    // SOCI splits its connection text at blanks: a folder with a blank must not open a file of the
    // name's first word instead.
    const auto firstWord = std::filesystem::temp_directory_path() / ("zta-" + std::to_string(getpid()));
    const auto dir = firstWord.string() + " db";
    std::filesystem::create_directories(dir);
    const auto file = dir + "/my data.db";
    *db::open("sqlite:" + file) << "CREATE TABLE T (A INTEGER)";
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(firstWord));
    std::filesystem::remove_all(dir);
    std::filesystem::remove(firstWord);

    for (const char* bad : {"sqlite:", "sqlite:/tmp/a\"b.db"})
        EXPECT_THROW(db::parseTarget(bad), db::DatabaseError) << bad;
}
