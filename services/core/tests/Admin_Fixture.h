// The fixture of the administration services' tests: the core fixture
// (a fresh database with the whole schema on each engine) with resource
// groups described after their names, and a system manager.
#pragma once

#include <string>

#include "Core_Fixture.h"
#include "services/core/clsSystemManager.h"

namespace admin_test {

class Admin_Test : public core_test::Core_Test {
protected:
    void Add_Group(long id, const std::string& name, const std::string& active = "1") {
        Core_Test::Add_Group(id, name, active, name + " group");
    }

    clsSystemManager sm_;
};

}  // namespace admin_test
