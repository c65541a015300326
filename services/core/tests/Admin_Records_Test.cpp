// The administration record collections without a database: keys, the
// duplicate-key error, what Add keeps and drops, and values that may be
// object references.
#include <gtest/gtest.h>

#include <functional>

#include "services/core/colAuditForms.h"
#include "services/core/colAuditItems.h"
#include "services/core/colAuditTrailEvents.h"
#include "services/core/colTimeSettings.h"
#include "services/core/colUSers.h"
#include "services/masterdata/colItems.h"
#include "services/masterdata/colResources.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace {

// Checks the in-memory collections through their own Add and Item calls. Error_Number runs a
// lambda and turns a thrown vb::Error into its number, or 0 when nothing is thrown, so a test can
// compare the code and then go on to check that the list is unchanged. Exceptions of other types
// are not caught and fail the test.
long Error_Number(const std::function<void()>& body) {
    try {
        body();
    } catch (const vb::Error& e) {
        return e.number;
    }
    return 0;
}

TEST(Admin_Records, TimeSettingsKeepEveryValueButTheStartDay) {
    colTimeSettings periods;
    const clsTimeSetting fresh;
    EXPECT_TRUE(fresh.Id.IsEmpty() && fresh.DateFrom.IsEmpty() && fresh.WeeklyTotal.IsEmpty());

    // "Monday" is the dropped start day. After it come the two validation switches, then 1 to 6
    // and 0 for Monday to Sunday, so TueMinMins must read 2.
    auto p = periods.Add(7, "01/01/2024", "31/01/2024", "Monday", "1", "0", 1, 2, 3, 4, 5, 6, 0, 2250, "0", 9, "7");
    EXPECT_EQ(vb::Text(p->TueMinMins), "2");
    EXPECT_EQ(vb::Text(p->ResourceID), "9");
    // Item takes a text key or a position counted from 1; both must reach the same record.
    EXPECT_EQ(periods.Item("7"), periods.Item(1));
    // A key already there fails and adds nothing.
    EXPECT_EQ(Error_Number([&] { periods.Add(8, "", "", "", "", "", 0, 0, 0, 0, 0, 0, 0, 0, "", "", "7"); }),
              vb::vbErrDuplicateKey);
    EXPECT_EQ(periods.Count(), 1);
    // Without a key a member is reached by position only.
    EXPECT_TRUE(periods.Add_Class(std::make_shared<clsTimeSetting>(), ""));
    EXPECT_EQ(periods.Count(), 2);
    // Key "8" was never filed, and with two members position 3 is one past the end.
    EXPECT_NE(Error_Number([&] { periods.Item("8"); }), 0);
    EXPECT_NE(Error_Number([&] { periods.Item(3); }), 0);
}

TEST(Admin_Records, AuditFormsAreFiledUnderTheirNameAndAddAnswersFalse) {
    colAuditForms forms;
    EXPECT_FALSE(forms.Add("frmA", 12, "Y", "N", "Y", "N", "X", true));
    const auto& a = forms.Item("frmA");
    // The number 12 was passed in, and the description reads back as text.
    EXPECT_EQ(a->Description, "12");
    EXPECT_EQ(a->AuditAmendRecord, "Y");
    // "X" is passed once, as the last of the five switches, so finding it here shows that the
    // delete switch comes last in Add.
    EXPECT_EQ(a->AuditDeleteRecord, "X");
    EXPECT_TRUE(a->Changed);
    // "FRMA" clashes with "frmA": keys are compared without regard to case.
    EXPECT_EQ(Error_Number([&] { forms.Add("FRMA", "", "", "", "", "", "", false); }), vb::vbErrDuplicateKey);
}

TEST(Admin_Records, AuditItemsKeepObjectsAsReferences) {
    colAuditItems items;
    auto controls = std::make_shared<colItems>();
    auto item = items.Add(Audit_Value(vb::Variant("2")), Audit_Value(controls), "1", "Timesheets");
    EXPECT_EQ(item->Key, "1");
    EXPECT_EQ(vb::Text(item->OldValue.value), "2");
    EXPECT_FALSE(item->OldValue.Is_Object());
    EXPECT_EQ(item->NewValue.object, controls);
    EXPECT_EQ(Error_Number([&] { items.Add({}, {}, "1", ""); }), vb::vbErrDuplicateKey);

    colAuditTrailEvents events;
    events.Add(aaNew, "d", vb::DateSerial(2024, 3, 5), 4, "txtName", "", "Acme");
    // The same event twice is no error, since no key is given that could clash.
    events.Add(aaNew, "d", vb::DateSerial(2024, 3, 5), 4, "txtName", "", "Acme");
    EXPECT_EQ(events.Count(), 2);
    EXPECT_EQ(events.Item(2)->NewValue, "Acme");
}

TEST(Admin_Records, ResourcesAndUsersHoldWhatTheyAreGiven) {
    const clsResource fresh;
    // 30 December 1899 is the zero of the date type, so it stands for a date not set.
    EXPECT_EQ(fresh.FirstTimesheet, vb::DateSerial(1899, 12, 30));
    EXPECT_EQ(fresh.ResourceID, 0);
    EXPECT_TRUE(fresh.ResourceName.IsEmpty());

    colResources resources;
    auto r = resources.Add(5, "0", "F", "S", "Mr", "G1", "Dev", "1", "0", "A", "P", "I", "H", "Fx", "E", "N", 1.5,
                           vb::Variant(), 1, 2, 3, 4, "1", "12", "", "", "", 9, "Name", "R-5", 1, 2, 3, 4, "0", "1",
                           "5");
    EXPECT_EQ(vb::Text(r->TimeSheetSignOff1), "12");  // as given: text stays text
    EXPECT_TRUE(r->TimeSheetSignOff1.IsString());
    EXPECT_EQ(r->TimeSheetSignOffAdmin, 9);
    EXPECT_EQ(r->Default_GlobalPhase, "1");
    EXPECT_EQ(r->FirstTimesheet, vb::Date());
    EXPECT_EQ(resources.Item("5"), r);

    colUSers users;
    // 7 and 8 are neighbouring resource ids with different values, so a swap would show. "U3" is
    // the Id, and the final "3" is the list key.
    auto u = users.Add(true, 3, "login", "S", "F", "J", "A", "P", "I", "H", "Fx", "E", "Ms", "1", 7, 8, "U3", "3");
    EXPECT_TRUE(u->CreateAsResource);
    EXPECT_EQ(u->LastLoggedInResourceId, 7);
    EXPECT_EQ(u->UserResourceId, 8);
    EXPECT_EQ(users.Item("3")->Id, "U3");
}

}  // namespace
