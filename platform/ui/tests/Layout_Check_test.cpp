// The layout check on small windows made for it: each kind of fault is
// found and named, and what the check must let pass (a frame round its
// controls, a control below its frame's title and line, a strip as wide as
// its grid, a wrapped label that fits, an overlap listed with its reason)
// passes.
#include <functional>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "Layout_Check.h"
#include "ui/CheckBox.h"
#include "ui/Form.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"

namespace {

using ui::test::Layout_Faults;

// `build` fills a form that is not yet shown, and the form, as parent, deletes the widgets. `name`
// also becomes the test's name, so two cases must not share one.
struct Layout_Case {
    const char* name;
    std::function<void(ui::Form&)> build;
    const char* fault;  // a part of the one fault expected, or "" for none
};

// GoogleTest finds this by its name and argument types and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const Layout_Case& c, std::ostream* out) { *out << c.name; }

// Returns the widget in its own type, so a case can go on to set a buddy or word wrap. The
// position and size are in twips, counted from the widget's parent, which in some cases is a
// frame.
template <class W>
W* Put(ui::Form& form, W* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    ui::Place(*widget, left, top, width, height);
    (void)form;
    return widget;
}

// A fault that is expected must be the only one, so a case has to leave enough room in everything
// but the point it is about.
const Layout_Case kCases[] = {
    {"a caption that fits",
     [](ui::Form& f) { Put(f, new QLabel(QStringLiteral("Name:"), &f), "lblName", 120, 120, 1200, 255); }, ""},
    {"a label too narrow for its caption",
     [](ui::Form& f) { Put(f, new QLabel(QStringLiteral("Resource Name:"), &f), "lblName", 120, 120, 600, 255); },
     "lblName: \"Resource Name:\" needs"},
    {"a one-line label holding two lines",
     [](ui::Form& f) {
         // The closing line break makes a second, empty line. The width of 4000 is ample, so it is
         // the height that falls short.
         Put(f, new QLabel(QStringLiteral("Update completed successfully.\n"), &f), "lblStatus", 120, 120, 4000, 255);
     },
     "lblStatus:"},
    {"a wrapped label that fits",
     [](ui::Form& f) {
         auto* l = Put(f, new QLabel(QStringLiteral("WARNING: changing a key can stop the program."), &f), "lblWarn",
                       120, 120, 1500, 1200);
         l->setWordWrap(true);
     },
     ""},
    {"a wrapped label too short for its lines",
     [](ui::Form& f) {
         // The text and width of the case above; only the height drops, from 1200 to 255.
         auto* l = Put(f, new QLabel(QStringLiteral("WARNING: changing a key can stop the program."), &f), "lblWarn",
                       120, 120, 1500, 255);
         l->setWordWrap(true);
     },
     "lblWarn: \"WARNING"},
    {"a button whose caption is cut",
     [](ui::Form& f) { Put(f, new QPushButton(QStringLiteral("&Search Now"), &f), "cmdSearch", 120, 120, 600, 375); },
     "cmdSearch: \"&Search Now\" needs"},
    {"a check box whose caption is cut",
     [](ui::Form& f) {
         Put(f, new ui::CheckBox(QStringLiteral("Show relative adjustments"), &f), "chkRelative", 120, 120, 1200, 255);
     },
     "chkRelative:"},
    {"a frame title wider than the frame",
     [](ui::Form& f) { Put(f, new QGroupBox(QStringLiteral("Expense Adjustment"), &f), "fraExpense", 120, 120, 900, 900); },
     "fraExpense: title"},
    {"a label without a buddy showing its access key mark",
     [](ui::Form& f) { Put(f, new QLabel(QStringLiteral("&From:"), &f), "lblFrom", 120, 120, 1200, 255); },
     "literal \"&\""},
    {"a label with a buddy and an access key",
     [](ui::Form& f) {
         auto* l = Put(f, new QLabel(QStringLiteral("&From:"), &f), "lblFrom", 120, 120, 900, 255);
         // The label ends at 120 + 900 = 1020 and the box starts at 1100, so they do not overlap
         // and only the buddy's effect on the "&" is tried.
         l->setBuddy(Put(f, new ui::TextBox(&f), "txtFrom", 1100, 120, 1200, 285));
     },
     ""},
    {"two controls overlapping",
     [](ui::Form& f) {
         // The label runs to 120 + 1200 = 1320 and the box starts at 1200, so they share 120
         // twips. The label is made first and so is named first.
         Put(f, new QLabel(QStringLiteral("Task State:"), &f), "lblState", 120, 120, 1200, 255);
         Put(f, new ui::TextBox(&f), "txtState", 1200, 120, 1200, 285);
     },
     "lblState and txtState: overlap"},
    {"controls lying inside a frame drawn round them",
     [](ui::Form& f) {
         Put(f, new QGroupBox(QStringLiteral("Information"), &f), "fraInfo", 120, 120, 3000, 1500);
         // The label's parent is the form, not the frame, so Overlaps has to let it pass. It spans
         // 240 to 1240 across and 480 to 735 down, all within the frame.
         Put(f, new QLabel(QStringLiteral("Hours:"), &f), "lblHours", 240, 480, 1000, 255);
     },
     ""},
    {"a check box on its frame's line",
     [](ui::Form& f) {
         auto* frame = Put(f, new QGroupBox(QStringLiteral("Information"), &f), "fraInfo", 120, 120, 3000, 1200);
         // The parent is now the frame, so the top counts from the frame's own top. This case and
         // the next two move only that: 240 touches the line, 0 the title, and 270 is clear of
         // both.
         Put(f, new ui::CheckBox(QStringLiteral("Overtime"), frame), "chkOvertime", 120, 240, 2400, 255);
     },
     "chkOvertime: stands on its frame's edge"},
    {"a check box on its frame's title",
     [](ui::Form& f) {
         auto* frame = Put(f, new QGroupBox(QStringLiteral("Information"), &f), "fraInfo", 120, 120, 3000, 1200);
         Put(f, new ui::CheckBox(QStringLiteral("Overtime"), frame), "chkOvertime", 120, 0, 2400, 255);
     },
     "chkOvertime: stands on its frame's title"},
    {"a check box below its frame's title and line",
     [](ui::Form& f) {
         auto* frame = Put(f, new QGroupBox(QStringLiteral("Information"), &f), "fraInfo", 120, 120, 3000, 1200);
         Put(f, new ui::CheckBox(QStringLiteral("Overtime"), frame), "chkOvertime", 120, 270, 2400, 255);
     },
     ""},
    {"a totals strip sticking out past its grid's edge",
     [](ui::Form& f) {
         Put(f, new QTableView(&f), "grdWeek", 120, 120, 3000, 1500);
         // The strip ends at 1200 + 2040 = 3240, the grid at 3120. The strip's top, 1605, is 15
         // twips above the grid's bottom at 1620: one pixel at 96 dots an inch, which counts as
         // meeting but not as an overlap.
         Put(f, new QTableView(&f), "grdTotals", 1200, 1605, 2040, 540);
     },
     "grdTotals: a strip of grdWeek wider than it"},
    {"a totals strip ending with its grid",
     [](ui::Form& f) {
         Put(f, new QTableView(&f), "grdWeek", 120, 120, 3000, 1500);
         Put(f, new QTableView(&f), "grdTotals", 1200, 1605, 1920, 540);
     },
     ""},
    {"a label reaching over the edge of a frame",
     [](ui::Form& f) {
         Put(f, new QGroupBox(QStringLiteral("Information"), &f), "fraInfo", 1200, 120, 3000, 1500);
         Put(f, new QLabel(QStringLiteral("Overtime Hours:"), &f), "lblOvertime", 240, 480, 1500, 255);
     },
     "fraInfo and lblOvertime: overlap"},
    {"a control outside the window",
     [](ui::Form& f) { Put(f, new QPushButton(QStringLiteral("OK"), &f), "cmdOK", 4200, 2800, 1200, 375); },
     "cmdOK: lies outside its parent"},
    {"a grid heading wider than its column",
     [](ui::Form& f) {
         auto* model = new QStandardItemModel(1, 2, &f);
         model->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Timesheet Date")});
         auto* grid = Put(f, new QTableView(&f), "grdDates", 120, 120, 4000, 1500);
         grid->setModel(model);
         // Column widths are in pixels and are set after the model, since without one the table
         // has no columns. "Code" fits in 60; "Timesheet Date" does not fit in 50.
         grid->setColumnWidth(0, 60);
         grid->setColumnWidth(1, 50);
     },
     "heading \"Timesheet Date\" needs"},
    {"a grid heading with a literal access key mark",
     [](ui::Form& f) {
         auto* model = new QStandardItemModel(1, 1, &f);
         model->setHorizontalHeaderLabels({QStringLiteral("&Invoice No")});
         auto* grid = Put(f, new QTableView(&f), "grdInvoices", 120, 120, 4000, 1500);
         grid->setModel(model);
         grid->setColumnWidth(0, 150);
     },
     "literal \"&\""},
};

class Layout_Check : public ::testing::TestWithParam<Layout_Case> {};

TEST_P(Layout_Check, FindsTheFaultOfItsCase) {
    ui::Form form;
    form.setObjectName(QStringLiteral("frmProbe"));
    form.resize(ui::Twips_To_Pixels(6000), ui::Twips_To_Pixels(3000));
    GetParam().build(form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const std::vector<std::string> faults = Layout_Faults(form);
    const std::string expected = GetParam().fault;
    std::string all;
    for (const std::string& fault : faults) all += fault + "\n";
    if (expected.empty()) {
        EXPECT_TRUE(faults.empty()) << all;
    } else {
        // ASSERT stops on a wrong count, because the next line reads faults[0]. A flaw told twice
        // fails here too.
        ASSERT_EQ(faults.size(), 1u) << all;
        EXPECT_NE(faults[0].find(expected), std::string::npos) << faults[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Layout_Check, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Layout_Case>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so "a
                             // caption that fits" becomes "a_caption_that_fits". The cast is
                             // needed because isalnum is undefined for negative values other than
                             // EOF.
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(Layout_Check_Overlap, AnOverlapListedWithItsReasonPasses) {
    ui::Form form;
    form.setObjectName(QStringLiteral("frmProbe"));
    form.resize(400, 200);
    Put(form, new QLabel(QStringLiteral("Total"), &form), "lblTotal", 120, 120, 1200, 255);
    Put(form, new ui::TextBox(&form), "txtTotal", 1200, 120, 1200, 285);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The box is listed first though the label is the earlier child, so this also tries the match
    // in reverse order. The same pair listed under another window's name, on the next line,
    // excuses nothing.
    EXPECT_EQ(Layout_Faults(form, {{"frmProbe", "txtTotal", "lblTotal", "the box covers the label's end"}}).size(), 0u);
    EXPECT_EQ(Layout_Faults(form, {{"frmOther", "txtTotal", "lblTotal", "another window's"}}).size(), 1u);
}

TEST(Layout_Check_Caption, AccessKeyMarksAreNotShown) {
    using ui::test::Shown_Caption;
    EXPECT_EQ(Shown_Caption(QStringLiteral("&From")), QStringLiteral("From"));
    // From "&&" the second "&" is kept, the space is copied, and "&C" gives "C".
    EXPECT_EQ(Shown_Caption(QStringLiteral("Save && &Close")), QStringLiteral("Save & Close"));
    EXPECT_EQ(Shown_Caption(QStringLiteral("Plain")), QStringLiteral("Plain"));
}

}  // namespace
