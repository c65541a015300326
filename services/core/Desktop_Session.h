// The mark of one desktop session: random, made once per thread (the client
// calls the services from its one UI thread), so it tells apart two logons
// of one user at two desktops where a record says who holds it.
#pragma once

#include <string>

namespace General {

const std::string& Desktop_Session_Token();

// Makes this thread act as the desktop session `token` names (tests that
// play two desktops on one thread).
void Use_Desktop_Session_Token(std::string token);

}  // namespace General
