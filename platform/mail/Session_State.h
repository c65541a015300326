// What a session shares with the messages made in it: whether it is logged
// on and the settings it logged on with.  A message outliving its session's
// logoff finds it logged off and refuses to send.
#pragma once

#include "Mail_Settings.h"

namespace mail {

struct Session_State {
    bool logged_on = false;
    Mail_Settings settings;
};

}  // namespace mail
