// The first administrator's dialog: it tells a desktop's own first start
// from the set-up of a server's database that every desktop shares, and it
// gives only a password typed the same twice.
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "Shell_Fixture.h"
#include "frmAdminPassword.h"
#include "ui/TextBox.h"

namespace {

using shell_test::Window_Test;

// Checks the dialog in two ways: built directly and left unshown to read its introduction, and run
// through Ask with the modal driver playing the user. The introduction depends on the
// First_Run::Target, whose flag tells a server from a file database and whose description is
// quoted in the text. Ask hands back the password once both boxes agree.
class Admin_Password : public Window_Test {};

TEST_F(Admin_Password, SaysWhereTheDatabaseIs) {
    struct Case {
        bool server;
        const char* description;
        // Every one of these parts must appear in the introduction.
        std::vector<QString> says;
        QString never;
    };
    // Each row forbids a phrase that the other row requires, so a dialog that mixed up the two
    // cases, or showed both texts, would fail.
    const Case cases[] = {
        {false, "the file database /home/ann/.local/share/hourvane/Hourvane.db (data source HourMill)",
         {"first start of Hourvane on this desktop", "/home/ann/.local/share/hourvane/Hourvane.db", "Admin"},
         "every desktop"},
        {true, "the database \"hourvane\" on the server db1, port 5432 (data source HourMill)",
         {"Hourvane is setting up the database \"hourvane\" on the server db1", "every desktop", "Admin"},
         "on this desktop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        frmAdminPassword dialog("Admin", First_Run::Target{c.server, c.description});
        const QString text = dialog.findChild<QLabel*>("lblIntro")->text();
        for (const QString& part : c.says) EXPECT_TRUE(text.contains(part)) << text.toStdString();
        EXPECT_FALSE(text.contains(c.never)) << text.toStdString();
    }
}

TEST_F(Admin_Password, GivesThePasswordTypedTwiceTheSame) {
    std::string given = "?";
    // Registered before Ask is called, because Ask runs the dialog modally and returns when it is
    // over.
    driver_.On("frmAdminPassword", [](ui::Form& f) {
        f.findChild<ui::TextBox*>("txtPassword")->Text("Start-1");
        f.findChild<ui::TextBox*>("txtConfirm")->Text("Start-2");
        f.findChild<QPushButton*>("cmdOK")->click();
        // After the mismatch the dialog is still open and has emptied the password box, so the
        // handler fills both boxes again before the second OK.
        EXPECT_TRUE(f.findChild<ui::TextBox*>("txtPassword")->Text().isEmpty()) << "typed again";
        f.findChild<ui::TextBox*>("txtPassword")->Text("Start-1");
        f.findChild<ui::TextBox*>("txtConfirm")->Text("Start-1");
        f.findChild<QPushButton*>("cmdOK")->click();
    });
    given = frmAdminPassword::Ask("Admin",
                                  {true, "the database \"hourvane\" on the server db1 (data source HourMill)"});
    EXPECT_EQ(given, "Start-1");
    // Exactly one prompt: the first OK, with "Start-1" against "Start-2", brings it up, and the
    // second passes without a message.
    EXPECT_EQ(shell_test::Prompts(boxes_),
              std::vector<std::string>{"The two passwords differ.  Please type them again."});
}

}  // namespace
