// The error window: what it shows with and without a record, and its fixed
// height and floored width.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "ui/Modal_Driver.h"
#include "ui/frmVBError.h"

namespace {

// Drives the error window from a handler that runs while the window is up. Each showing is copied
// into a Shown, then closed by its own button, and the copies are checked once the windows are
// gone. The second test sizes a window directly and checks the limits and the control positions,
// with 15 twips to a pixel.
struct Shown {
    QString number, source, description;
};

// findChild gives null when no child has that name and type, so the form must keep these three
// names and classes.
Shown Read(ui::Form& f) {
    return {f.findChild<QLineEdit*>("txtNumber")->text(), f.findChild<QLineEdit*>("txtSource")->text(),
            f.findChild<QPlainTextEdit*>("txtDescription")->toPlainText()};
}

TEST(frmVBError, ARecordIsShownUnchangedAndACurrentFailureAsTheComponentsNumber) {
    ui::Modal_Driver driver;
    std::vector<Shown> shown;
    driver.On("frmVBError", [&](ui::Form& f) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Application Error Report"));
        shown.push_back(Read(f));
        f.findChild<QPushButton*>("cmdClose")->click();
        EXPECT_FALSE(f.Loaded());
    });
    // The number is vbObjectError (-2147221504) plus 513: Show_Error keeps it whole,
    // Show_Current_Error is expected to show 513.
    const vb::Error failure(-2147220991, "..Business Services..clsSystemManager..Login.frmLogin.cmdOK_Click",
                            "Automation error");
    frmVBError::Show_Error(failure);
    frmVBError::Show_Current_Error(failure);
    frmVBError::Show_Current_Error(vb::Error(5, "x", "Invalid procedure call or argument"));
    // ASSERT stops the test here, before a missing entry would be indexed.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].number, QStringLiteral("-2147220991"));
    EXPECT_EQ(shown[0].source, QString::fromStdString(failure.source));
    EXPECT_EQ(shown[0].description, QStringLiteral("Automation error"));
    EXPECT_EQ(shown[1].number, QStringLiteral("513"));
    EXPECT_EQ(shown[2].number, QStringLiteral("5"));
}

TEST(frmVBError, HeightIsFixedAndWidthHasAFloor) {
    frmVBError window;
    window.Load();
    window.show();
    window.Height(6000);
    EXPECT_EQ(window.Height(), frmVBError::kHeight);
    window.Width(1000);
    EXPECT_EQ(window.Width(), frmVBError::kMinWidth);
    window.Width(9000);
    EXPECT_EQ(window.Width(), 9000);
    // The boxes end 200 twips short of the right edge; Close sits 1300 in.
    auto* number = window.findChild<QLineEdit*>("txtNumber");
    // right() is the last pixel inside, hence the + 1; 8800 / 15 is 586.67, so one pixel of
    // rounding is allowed.
    EXPECT_NEAR(number->geometry().right() + 1, (9000 - 200) / 15.0, 1.0);
    EXPECT_EQ(window.findChild<QLineEdit*>("txtSource")->width(), number->width());
    EXPECT_NEAR(window.findChild<QPushButton*>("cmdClose")->x(), (9000 - 1300) / 15.0, 1.0);
    window.Unload();
}

}  // namespace
