#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "db/Database.h"
#include "db/Dialect.h"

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

// The dialect of each database the tests reach answers what the database does: SQLite always,
// PostgreSQL when ZTA_TEST_PG_URL names one.
TEST(Dialect, EachDatabaseNumbersItsKeysAndTakesItsTransactionLockAsItsDialectSays) {
    const auto file = std::filesystem::temp_directory_path() / ("zta-dialect-" + std::to_string(getpid()) + ".db");
    std::vector<std::pair<std::string, db::Kind>> databases = {{"sqlite:" + file.string(), db::Kind::SQLite}};
    if (const char* url = std::getenv("ZTA_TEST_PG_URL")) databases.emplace_back(url, db::Kind::PostgreSQL);
    for (const auto& [connection, kind] : databases) {
        auto session = db::open(connection);
        auto other = db::open(connection);
        const db::Dialect& dialect = db::dialectOf(*session);
        EXPECT_EQ(dialect.kind, kind) << connection;
        EXPECT_EQ(&db::dialect(kind), &dialect);

        *session << "DROP TABLE IF EXISTS DIALECT_T";
        *session << "CREATE TABLE DIALECT_T (NR " + std::string(dialect.numberedKey) + ", NM varchar(10))";
        *session << "INSERT INTO DIALECT_T (NM) VALUES ('a')";
        *session << "INSERT INTO DIALECT_T (NM) VALUES ('b')";
        int last = 0;
        *session << "SELECT MAX(NR) FROM DIALECT_T", soci::into(last);
        EXPECT_EQ(last, 2) << dialect.name << " numbers the key";
        *session << "DROP TABLE DIALECT_T";

        if (dialect.tryTransactionLock.empty()) continue;
        const std::string tryLock(dialect.tryTransactionLock);
        const int key = 73001;
        int got = 0;
        soci::transaction holding(*session);
        *session << tryLock, soci::use(key), soci::into(got);
        EXPECT_EQ(got, 1) << dialect.name;
        {
            soci::transaction waiting(*other);
            *other << tryLock, soci::use(key), soci::into(got);
            EXPECT_EQ(got, 0) << dialect.name << ": another transaction holds the lock";
        }
        holding.commit();
        soci::transaction after(*other);
        *other << tryLock, soci::use(key), soci::into(got);
        EXPECT_EQ(got, 1) << dialect.name << ": the lock ends with its transaction";
    }
    std::filesystem::remove(file);
}
