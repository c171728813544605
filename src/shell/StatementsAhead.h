#pragma once
// The log-in's preparation of the saves' statements (db::StatementsAhead):
// the statements every kind of save runs whatever it saves, from the code
// that runs them, handed to the session's connection, which prepares them
// once the program is idle again and after every reconnect.
namespace db {
class Connection;
}

namespace shell {

void PrepareSavesAhead(db::Connection& c);

} // namespace shell
