// Forms: load once, modal shows under the driver, unload modes and
// cancellation, the Forms collection, Activate once per activation, twips
// geometry, and the MDI frame's children.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/Form.h"
#include "ui/MDIForm.h"
#include "ui/Modal_Driver.h"

namespace {

// Test form that counts its handler calls and keeps the UnloadMode of each query in order. The
// answer in cancel_next is not used up by a query: it goes on refusing until the test sets it back
// to 0.
class Probe : public ui::Form {
public:
    explicit Probe(const QString& name) { setObjectName(name); }
    int loads = 0;
    int activations = 0;
    int cancel_next = 0;
    std::vector<int> modes;

protected:
    void Form_Load() override { ++loads; }
    void Form_Activate() override { ++activations; }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override {
        modes.push_back(UnloadMode);
        Cancel = cancel_next;
    }
};

TEST(Form, LoadRunsOnceAndJoinsTheFormsCollection) {
    Probe form(QStringLiteral("frmProbe"));
    // Setting the object name is not enough to be found; the form joins the collection with Load
    // and leaves it with Unload.
    EXPECT_EQ(ui::Loaded_Form::Find(QStringLiteral("frmProbe")), nullptr);
    form.Load();
    form.Load();
    EXPECT_EQ(form.loads, 1);
    EXPECT_EQ(ui::Loaded_Form::Find(QStringLiteral("frmProbe")), &form);
    EXPECT_TRUE(form.Unload());
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(ui::Loaded_Form::Find(QStringLiteral("frmProbe")), nullptr);
}

TEST(Form, ModalShowUnderTheDriverRunsTheHandlerAndRecordsTheName) {
    ui::Modal_Driver driver;
    Probe form(QStringLiteral("frmProbe"));
    bool seen_visible = false;
    // The handler hides the form instead of unloading it, so the checks after Show_Modal can still
    // read the same loaded form.
    driver.On(QStringLiteral("frmProbe"), [&](ui::Form& f) {
        seen_visible = f.isVisible();
        f.Hide();
    });
    form.Show_Modal();
    EXPECT_TRUE(seen_visible);
    EXPECT_EQ(driver.Shown(), QStringList{QStringLiteral("frmProbe")});
    EXPECT_EQ(form.loads, 1);
    EXPECT_EQ(form.activations, 1);
    // Hidden, not unloaded: the caller can still read it.
    EXPECT_TRUE(form.Loaded());
    EXPECT_FALSE(form.isVisible());
}

TEST(Form, AnUndrivenModalFormIsClosedAsByTheUser) {
    ui::Modal_Driver driver;
    Probe form(QStringLiteral("frmProbe"));
    form.Show_Modal();
    // One entry and no more: with no handler registered for its name, the form is asked once and
    // then unloaded.
    EXPECT_EQ(form.modes, std::vector<int>{ui::vbFormControlMenu});
    EXPECT_FALSE(form.Loaded());
}

TEST(Form, QueryUnloadCanRefuseAndKnowsWhy) {
    Probe form(QStringLiteral("frmProbe"));
    form.Load();
    form.show();
    form.cancel_next = 1;
    form.close();  // the close box
    EXPECT_TRUE(form.Loaded());
    EXPECT_TRUE(form.isVisible());
    // The same refusal holds for an unload from code, which reports it by returning false.
    EXPECT_FALSE(form.Unload());
    form.cancel_next = 0;
    EXPECT_TRUE(form.Unload());
    // Three attempts leave three entries, the refused ones included: close box, refused Unload,
    // accepted Unload. The inner parentheses keep the commas in the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(form.modes, (std::vector<int>{ui::vbFormControlMenu, ui::vbFormCode, ui::vbFormCode}));
    EXPECT_FALSE(form.isVisible());
}

TEST(Form, ActivateRunsWhenAnotherFormGaveWayNotAPlainWindow) {
    Probe form(QStringLiteral("frmProbe"));
    form.Show_Modeless();
    // Activation arrives through the event loop, so the count is read after the pending events
    // have run.
    QApplication::processEvents();
    ASSERT_EQ(form.activations, 1);

    // A window that is not a form (a message box) comes and goes.
    QWidget box;
    box.show();
    QApplication::setActiveWindow(&box);
    QApplication::processEvents();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    EXPECT_EQ(form.activations, 1);

    // Another form was active in between: Activate runs again.
    Probe other(QStringLiteral("frmOther"));
    other.Show_Modeless();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    EXPECT_EQ(form.activations, 2);
    form.Unload();
    other.Unload();
}

TEST(Form, EscapePressesTheCancelButtonOnly) {
    Probe form(QStringLiteral("frmProbe"));
    form.Load();
    form.show();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible()) << "no cancel button: Escape does nothing";
    // The button is declared after its parent form, so it is destroyed first and takes itself off
    // the parent's child list. In the other order the form would delete a stack object.
    QPushButton cancel(&form);
    int clicks = 0;
    QObject::connect(&cancel, &QPushButton::clicked, [&] { ++clicks; });
    // Qt does not show a child added to a window that is already visible until it is shown itself.
    cancel.show();
    form.Cancel_Button(&cancel);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(clicks, 1);
    form.Unload();
}

TEST(Form, GeometryIsInTwips) {
    Probe form(QStringLiteral("frmProbe"));
    // The screen is taken at 15 twips to the pixel: 4500 / 15 gives the 300 pixels that Qt's own
    // width() reports below.
    form.Move(1500, 3000, 4500, 3000);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.Left(), 1500);
    EXPECT_EQ(form.Top(), 3000);
    EXPECT_EQ(form.Width(), 4500);
    EXPECT_EQ(form.Height(), 3000);
    EXPECT_EQ(form.width(), 300);
    // Read and written back, the size stays.
    form.Width(form.Width());
    form.Height(form.Height());
    EXPECT_EQ(form.Width(), 4500);
    EXPECT_EQ(form.Height(), 3000);
}

TEST(MDIForm, ClosingOffersEveryChildItsQueryUnloadFirst) {
    ui::MDIForm frame;
    frame.setObjectName(QStringLiteral("frmFrame"));
    frame.Load();
    frame.show();
    Probe a(QStringLiteral("frmA")), b(QStringLiteral("frmB"));
    frame.Add_Child(a);
    frame.Add_Child(b);
    EXPECT_EQ(frame.Children().size(), 2u);

    // One refusing child is enough to keep the whole frame loaded.
    b.cancel_next = 1;
    EXPECT_FALSE(frame.Unload());
    EXPECT_TRUE(frame.Loaded());
    b.cancel_next = 0;
    EXPECT_TRUE(frame.Unload());
    // The last entry is read because b already holds one from the refused attempt. The mode tells
    // a child that its frame is closing, not its own close box.
    EXPECT_EQ(a.modes.back(), ui::vbFormMDIForm);
    EXPECT_EQ(b.modes.back(), ui::vbFormMDIForm);
    EXPECT_FALSE(a.Loaded());
    EXPECT_FALSE(frame.Loaded());
}

TEST(MDIForm, WindowStateReadsBackAsVbValues) {
    ui::MDIForm frame;
    // The frame is never shown here, so the state must read back from a window that is still
    // hidden.
    frame.WindowState(ui::vbMaximized);
    EXPECT_EQ(frame.WindowState(), ui::vbMaximized);
    frame.WindowState(ui::vbNormal);
    EXPECT_EQ(frame.WindowState(), ui::vbNormal);
    frame.WindowState(ui::vbMinimized);
    EXPECT_EQ(frame.WindowState(), ui::vbMinimized);
}

}  // namespace
