#pragma once
// One registration function per area of server procedures; all.cpp calls each.
namespace server {
void registerSessionProcedures();
} // namespace server
