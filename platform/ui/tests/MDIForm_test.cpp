// The MDI frame's children: a child opens at the size and place its load
// gave it, inside the frame's visible area, and keeps them when its own code
// moves it later.  The frame's unload walks its children while their
// unloads run: a child that releases another child it owns must not leave
// the frame's loop on a deleted window (AddressSanitizer reported a heap
// use-after-free here).
#include <memory>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/Form.h"
#include "ui/MDIForm.h"
#include "ui/tests/Window_Test_Kit.h"

#include <QVBoxLayout>
#include <array>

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

// A form with no layout, sized and placed in twips as a window's load does.
class Sized_Form : public ui::Form {
public:
    Sized_Form(int left, int top, int width, int height) : place_{left, top, width, height} {
        setObjectName(QStringLiteral("frmSized"));
    }

protected:
    void Form_Load() override {
        const auto [left, top, width, height] = place_;
        if (width > 0) Move(left, top, width, height);
    }

private:
    std::array<int, 4> place_;
};

TEST(MDIFormChildren, AChildOpensAtItsLoadsSizeAndPlaceInsideTheFrame) {
    struct Case {
        const char* what;
        std::array<int, 4> twips;  // left, top, width, height as the load sets them
        QPoint place;              // where the sub-window's top left must be, in pixels
        bool far_edge = false;     // against the area's right and bottom edges instead
    };
    const Case cases[] = {
        {"designed place and size", {1, 0, 11775, 7170}, {0, 0}},
        {"a remembered place inside the frame", {1500, 900, 6000, 3000}, {100, 60}},
        {"a remembered place past the frame's right and bottom", {30000, 30000, 6000, 3000}, {}, true},
        {"a place above and left of the frame", {-3000, -3000, 6000, 3000}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::MDIForm frame;
        frame.Load();
        frame.show();
        frame.Mdi_Area().resize(1000, 700);
        frame.Mdi_Area().setFixedSize(1000, 700);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        Sized_Form child(c.twips[0], c.twips[1], c.twips[2], c.twips[3]);
        frame.Add_Child(child);
        auto* sub = qobject_cast<QMdiSubWindow*>(child.parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(child.size(), QSize(c.twips[2] / 15, c.twips[3] / 15));
        EXPECT_EQ(child.Width(), c.twips[2] / 15 * 15);
        const QSize area = frame.Mdi_Area().viewport()->size();
        const QPoint place = c.far_edge ? QPoint(area.width() - sub->width(), area.height() - sub->height()) : c.place;
        EXPECT_EQ(sub->pos(), place);
        EXPECT_EQ(child.Left(), place.x() * 15);

        // Its own code moves and sizes it through the sub-window afterwards.
        child.Move(300, 150, 4500, 3000);
        EXPECT_EQ(sub->pos(), QPoint(20, 10));
        EXPECT_EQ(child.size(), QSize(300, 200));
        EXPECT_EQ(child.Height(), 3000);
        frame.Unload();
    }
}

TEST(MDIFormChildren, AChildWithALayoutAndNoSizeOpensAtItsSizeHint) {
    ui::MDIForm frame;
    frame.Load();
    frame.resize(900, 700);
    frame.show();
    ui::Form child;
    child.setObjectName(QStringLiteral("frmLaidOut"));
    auto* layout = new QVBoxLayout(&child);
    auto* box = new QWidget(&child);
    box->setMinimumSize(320, 180);
    layout->addWidget(box);
    frame.Add_Child(child);
    EXPECT_GE(child.width(), 320);
    EXPECT_GE(child.height(), 180);
    frame.Unload();
}

}  // namespace
