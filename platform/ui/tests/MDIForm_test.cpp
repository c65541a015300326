// The MDI frame's unload walks its children while their unloads run: a child
// that releases another child it owns must not leave the frame's loop on a
// deleted window (AddressSanitizer reported a heap use-after-free here).
#include <memory>

#include <QPointer>
#include <gtest/gtest.h>

#include "ui/Form.h"
#include "ui/MDIForm.h"
#include "ui/tests/Window_Test_Kit.h"

namespace {

using Child = ui::test::Recording_Form;
using Owner = ui::test::Owning_Form;

TEST(MDIFormUnload, AChildThatReleasesAnotherChildLeavesTheLoopSafe) {
    std::vector<QString> unloads;
    ui::MDIForm frame;
    frame.setObjectName(QStringLiteral("frmFrame"));
    frame.Load();
    Owner owner(QStringLiteral("frmOwner"), &unloads);
    owner.owned = std::make_unique<Child>(QStringLiteral("frmOwned"), &unloads);
    QPointer<ui::Form> owned = owner.owned.get();
    frame.Add_Child(owner);
    frame.Add_Child(*owner.owned);
    ASSERT_EQ(frame.Children().size(), 2u);

    EXPECT_TRUE(frame.Unload());
    EXPECT_TRUE(owned.isNull()) << "released by its owner's unload";
    EXPECT_EQ(unloads, std::vector<QString>{QStringLiteral("frmOwner")}) << "the released window is not unloaded";
    EXPECT_FALSE(owner.Loaded());
    EXPECT_FALSE(frame.Loaded());
    EXPECT_EQ(ui::Loaded_Form::Find(QStringLiteral("frmOwned")), nullptr);
}

TEST(MDIFormUnload, AChildThatRefusesStopsTheUnloadAndKeepsTheOthers) {
    class Refusing : public ui::Form {
    protected:
        void Form_QueryUnload(int& Cancel, int UnloadMode) override { Cancel = UnloadMode == ui::vbFormMDIForm; }
    };
    std::vector<QString> unloads;
    ui::MDIForm frame;
    frame.Load();
    Refusing first;
    first.setObjectName(QStringLiteral("frmRefusing"));
    Child second(QStringLiteral("frmSecond"), &unloads);
    frame.Add_Child(first);
    frame.Add_Child(second);
    EXPECT_FALSE(frame.Unload());
    EXPECT_TRUE(frame.Loaded());
    EXPECT_TRUE(first.Loaded());
    EXPECT_TRUE(second.Loaded()) << "the loop stops at the refusal";
    EXPECT_TRUE(first.Unload());
    EXPECT_TRUE(frame.Unload());
    EXPECT_FALSE(second.Loaded());
}

}  // namespace
