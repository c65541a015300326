// The close-down unloads every loaded window while their unloads run: a
// window that releases a window it owns must not leave the loop on the
// deleted one (AddressSanitizer reported a heap use-after-free here), and
// the service objects other than the system manager go afterwards.
#include <memory>
#include <vector>

#include <QPointer>
#include <gtest/gtest.h>

#include "Shell_Fixture.h"
#include "services/search/clsFindComponent.h"
#include "ui/tests/Window_Test_Kit.h"

namespace {

using Recording_Window = ui::test::Recording_Form;
using Owning_Window = ui::test::Owning_Form;

class Close_Down : public shell_test::Window_Test {};

TEST_F(Close_Down, AWindowReleasedByAnothersUnloadIsSkipped) {
    std::vector<QString> unloads;
    auto owner = std::make_unique<Owning_Window>("frmOwner", &unloads);
    owner->owned = std::make_unique<Recording_Window>("frmOwned", &unloads);
    Recording_Window last("frmLast", &unloads);
    owner->Load();
    owner->owned->Load();
    last.Load();
    QPointer<ui::Form> owned = owner->owned.get();
    gobjFindComponent = std::make_shared<clsFindComponent>();

    modGeneral::Close_Application();

    EXPECT_TRUE(owned.isNull());
    EXPECT_EQ(unloads, (std::vector<QString>{"frmOwner", "frmLast"})) << "every window still there is unloaded";
    EXPECT_TRUE(ui::Loaded_Form::All().empty());
    EXPECT_EQ(gobjFindComponent, nullptr);
}

}  // namespace
