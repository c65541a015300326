// What the unlock and unlock request windows' tests share, over the
// sign-off fixture: user 4 "jb" at the desk (both windows at level 2),
// the clock on Sunday 10 March 2024, searches that return the resource or
// user a test names (or nothing, as a cancel) or the search window's
// service, the list as text, a mail session whose logon fails with a
// chosen number, and the pictures.
#pragma once

#include <QCoreApplication>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "Signoff_Fixture.h"
#include "mail/Mail_Errors.h"
#include "mail/Session.h"
#include "services/core/clsUser.h"
#include "services/search/clsFindComponent.h"
#include "services/timesheets/Timesheet_Types.h"
#include "vb/Error.h"

namespace unlock_test {

// A mail session whose logon is refused with a chosen number.
class Refusing_Session : public mail::Session {
public:
    explicit Refusing_Session(long number) : number_(number) {}
    void Logon(std::string_view, std::string_view, bool, bool, bool) override {
        vb::Raise(number_, mail::kMail_Source, "Refused by the test");
    }

private:
    long number_;
};

class Unlock_Test : public signoff_test::Signoff_Test {
protected:
    static constexpr long kJb = 4;

    void SetUp() override {
        Signoff_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_User(kJb, "jb", "Jo", "Brown");
        Cn().Execute("UPDATE tblUsers SET Email = 'jb@example.com' WHERE UserId = 4");
        for (long r : {kRita, kSam}) Insert("tblUserResources", {{"UserId", kJb}, {"ResourceId", r}});
        Grant(kJb, "frmUnlockTimesheet", 2);
        Grant(kJb, "frmRequestUnlock", 2);
        Log_In(kJb);
        client_.User(kJb, "jb");
        clock_.Set(vb::DateTime(2024, 3, 10, 9, 30, 0));
        gobjFindComponent = std::make_shared<clsFindComponent>();  // for the search window
    }
    void TearDown() override {
        Reset_Mail();
        gobjFindComponent.reset();
        Signoff_Test::TearDown();
    }

    // No session, no logon, mail switched on and the usual session maker:
    // the state between the cases of one test.
    void Reset_Mail() {
        gobjMAPISession.reset();
        modGeneral::EMail_Logged_On(false);
        mail::Set_Session_Factory({});
        if (options_) options_->UseEmail = "1";
    }

    // A search that returns that resource or user; 0 cancels.
    std::function<std::shared_ptr<clsResource>()> Resource(long id) {
        return [this, id]() -> std::shared_ptr<clsResource> {
            return id ? client_.System_Manager().Resource_Get(id) : nullptr;
        };
    }
    std::function<std::shared_ptr<clsUser>()> User(long id) {
        return [this, id]() -> std::shared_ptr<clsUser> { return id ? client_.System_Manager().User_Get(id) : nullptr; };
    }

    static void Refuse_Logon_With(long number) {
        mail::Set_Session_Factory([number] { return std::make_shared<Refusing_Session>(number); });
    }

    // "week|submitted|status" per row, in the list's order.
    static std::string Listed(ui::ListView& list) {
        std::string text;
        const ui::ListItems& items = list.ListItems();
        for (int i = 1; i <= items.Count(); ++i) {
            const ui::ListItem& row = items.Item(i);
            if (!text.empty()) text += ' ';
            text += row.Text().toStdString();
            text += '|';
            text += row.SubItems(1).toStdString();
            text += '|';
            text += row.SubItems(2).toStdString();
        }
        return text;
    }
    static int Selected_Row(ui::ListView& list) {
        const ui::ListItem* row = list.SelectedItem();
        return row ? row->Index() : 0;
    }
};

}  // namespace unlock_test
