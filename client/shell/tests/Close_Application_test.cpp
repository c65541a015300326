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

namespace {

class Recording_Window : public ui::Form {
public:
    Recording_Window(const QString& name, std::vector<QString>* unloads) : unloads_(unloads) { setObjectName(name); }

protected:
    void Form_Unload(int& /*Cancel*/) override { unloads_->push_back(objectName()); }

    std::vector<QString>* unloads_;
};

// Owns a second window, loaded after it, and releases it on unload.
class Owning_Window : public Recording_Window {
public:
    using Recording_Window::Recording_Window;
    std::unique_ptr<ui::Form> owned;

protected:
    void Form_Unload(int& Cancel) override {
        Recording_Window::Form_Unload(Cancel);
        owned.reset();
    }
};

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
