// The two codes the search service takes from its callers: what a search
// window lists (the second key of the auto-search store) and whose data
// permissions filter a search.  Both are plain whole numbers underneath: a
// code outside the named ones is stored and compared like any other.
#pragma once

enum SearchType : int {
    stClients = 0,
    stProjects = 1,
    stPhases = 2,
    stResources = 4,
    stUserResources = 5,  // the resources assigned to one user
    stResourceGroups = 6,
    stTasks = 7,
    stUsers = 9,
    stUsersWithEmail = 10,
};

// Only 1 means "by resource" (its own grants and its group's); every other
// value means "by user".
enum PermissionType : int {
    ptUser = 0,
    ptResource = 1,
};
