#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/Database.h"

TEST(Database, ParsesEachKindOfConnection) {
    EXPECT_EQ(db::parseTarget("sqlite:/tmp/a.db").kind, db::Kind::SQLite);
    EXPECT_EQ(db::parseTarget("postgresql://u@127.0.0.1:5432/zta").backend, "postgresql");
    EXPECT_EQ(db::parseTarget("firebird:service=x user=SYSDBA").connect, "service=x user=SYSDBA");
    EXPECT_EQ(db::parseTarget("mssql-odbc:DSN=x").kind, db::Kind::MSSQL);
    EXPECT_THROW(db::parseTarget("mysql://x"), db::DatabaseError);
}

TEST(Database, DescribeDropsThePasswordInEverySpellingTheClientLibraryReads) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"postgresql://zta:s3cr%40t@db.local:5432/zta", "postgresql://zta@db.local:5432/zta"},
        {"postgresql://zta@db.local/zta?password=x&sslmode=require", "postgresql://zta@db.local/zta?sslmode=require"},
        {"postgresql://zta@db.local/zta?passwor%64=secret", "postgresql://zta@db.local/zta"},
        {"postgresql://zta@db.local/zta?%70assword=secret&sslpassword=key-secret", "postgresql://zta@db.local/zta"},
        {"postgres://[::1]:5433/zta?host=/run/postgresql&application_name=a%20b",
         "postgresql:///zta?application_name=a%20b&host=%2Frun%2Fpostgresql&port=5433"},
        {"postgresql://zta:secret@h1:5432,h2:5433/zta", "postgresql://zta@/zta?host=h1%2Ch2&port=5432%2C5433"},
        {"firebird:service=h:/d.fdb user=SYSDBA password=masterkey", "firebird:service=h:/d.fdb user=SYSDBA"},
        {"mssql-odbc:DSN=x;UID=sa;PWD={se;cret};APP=zta", "mssql-odbc:DSN=x;UID=sa;APP=zta"},
        {"sqlite:/srv/zta/data/zta.db", "sqlite:/srv/zta/data/zta.db"},
    };
    for (const auto& [connection, expected] : cases) EXPECT_EQ(db::describe(connection), expected) << connection;
    EXPECT_EQ(db::describe("postgresql://zta:secret@[bad"), "postgresql://(unreadable connection text)");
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
