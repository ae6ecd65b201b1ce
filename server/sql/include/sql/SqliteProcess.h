#pragma once
// Process-wide SQLite settings, made before the first SQLite connection of the process opens.

namespace server::sql {

// Turns off SQLite's memory statistics: they take one mutex of the whole process on every
// allocation of every connection, which serialises concurrent calls. Does nothing once SQLite is
// in use in this process.
void prepareSqliteForThreads();

}  // namespace server::sql
