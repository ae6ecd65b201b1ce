#pragma once
// Process-wide SQLite settings, made before the first SQLite connection of the process opens.

namespace server::sql {

// Turns off SQLite's memory statistics: they take one mutex of the whole process on every
// allocation of every connection, which serialises concurrent calls. And leaves out the mutex
// SQLite takes on every use of a connection (the step, each column read): a connection of the
// server is used by one call at a time, the one that leased it. Does nothing once SQLite is in use
// in this process.
void prepareSqliteForThreads();

}  // namespace server::sql
