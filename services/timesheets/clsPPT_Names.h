// clsPPT_Names: the names and ids of one client, project, phase and task
// selection (a resource's defaults, or the names of a selection).
#pragma once

#include <string>

class clsPPT_Names {
public:
    std::string Project;
    std::string Phase;
    std::string Task;
    std::string Description;
    std::string Client;
    long ClientID = 0;
    long ProjectID = 0;
    long PhaseID = 0;
    long TaskID = 0;
    std::string GlobalPhase;
    std::string GlobalTask;
};
