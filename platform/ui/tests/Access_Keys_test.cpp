// Labels' access keys: a shown form gives each label that marks a key the
// control the desktop would reach (next in the tab order, else the one
// beside or below it), so the key works and no "&" is drawn.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/Access_Keys.h"
#include "ui/Form.h"
#include "ui/Tab_Order.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"

namespace {

// Builds small forms of labels and text boxes, shows them and checks which box each label got as
// its buddy, or where the focus goes on Alt and a letter. The buddies are looked for once the form
// is shown, so controls, places and tab indexes are all set before show(). The last test needs no
// form and checks the mark rule on plain strings.
struct Probe : ui::Form {
    Probe() {
        setObjectName(QStringLiteral("frmProbe"));
        resize(400, 200);
    }
    // The label is 1000 twips wide, so one placed at 120 ends at 1120, just short of a box at
    // 1200.
    QLabel* Label(const char* name, const QString& caption, int left, int top) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(QString::fromLatin1(name));
        ui::Place(*label, left, top, 1000, 255);
        return label;
    }
    ui::TextBox* Box(const char* name, int left, int top) {
        auto* box = new ui::TextBox(this);
        box->setObjectName(QString::fromLatin1(name));
        ui::Place(*box, left, top, 1500, 285);
        return box;
    }
};

// Place and tab order disagree on purpose: the box beside the label has index 2 and the lower one
// index 1, so only the tab order can lead to txtNext.
TEST(Access_Keys, TheTabOrderNamesTheBuddyBeforeThePlace) {
    Probe form;
    QLabel* from = form.Label("lblFrom", QStringLiteral("&From:"), 120, 120);
    ui::TextBox* beside = form.Box("txtBeside", 1200, 120);
    ui::TextBox* next = form.Box("txtNext", 1200, 600);
    ui::TabIndex(*from, 0);
    ui::TabIndex(*next, 1);
    ui::TabIndex(*beside, 2);
    form.show();
    EXPECT_EQ(from->buddy(), next);
}

// The label at 600 ends at 855, so txtTo at 900 lies just below it, while txtFar at 2000 is a
// candidate that must lose.
TEST(Access_Keys, WithoutATabOrderTheControlBesideOrBelowIsTheBuddy) {
    Probe form;
    QLabel* from = form.Label("lblFrom", QStringLiteral("&From:"), 120, 120);
    ui::TextBox* beside = form.Box("txtFrom", 1200, 120);
    QLabel* to = form.Label("lblTo", QStringLiteral("&To:"), 120, 600);
    ui::TextBox* below = form.Box("txtTo", 120, 900);
    form.Box("txtFar", 120, 2000);
    QLabel* plain = form.Label("lblNote", QStringLiteral("Phase & Task"), 3000, 1500);
    form.show();
    EXPECT_EQ(from->buddy(), beside);
    EXPECT_EQ(to->buddy(), below);
    EXPECT_EQ(plain->buddy(), nullptr) << "an \"&\" between words marks no key";
}

TEST(Access_Keys, TheKeyMovesTheFocusToTheBuddy) {
    Probe form;
    form.Label("lblFrom", QStringLiteral("&From:"), 120, 120);
    ui::TextBox* from = form.Box("txtFrom", 1200, 120);
    form.Label("lblTo", QStringLiteral("&To:"), 120, 600);
    ui::TextBox* to = form.Box("txtTo", 1200, 600);
    form.show();
    QApplication::setActiveWindow(&form);
    // Focus and shortcuts need an active window; without one the checks below would say nothing
    // about the keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Starts in the first box so that Alt+T has to move the focus, and Alt+F then has to bring it
    // back.
    from->setFocus();
    QTest::keyClick(&form, Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(to->hasFocus());
    QTest::keyClick(&form, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(from->hasFocus());
}

// A doubled sign counts as a mark although it names no key; a sign followed by a space or by
// nothing does not.
TEST(Access_Keys, MarksOfAKey) {
    EXPECT_TRUE(ui::Has_Access_Key_Mark(QStringLiteral("&From")));
    EXPECT_TRUE(ui::Has_Access_Key_Mark(QStringLiteral("Save && Close")));
    EXPECT_FALSE(ui::Has_Access_Key_Mark(QStringLiteral("Phase & Task")));
    EXPECT_FALSE(ui::Has_Access_Key_Mark(QStringLiteral("Totals &")));
    EXPECT_FALSE(ui::Has_Access_Key_Mark(QStringLiteral("Plain")));
}

}  // namespace
