// The charge override dialog's layout.
#include "billing/frmChargeDetail.h"

#include <QLabel>
#include <QPushButton>

#include "billing/Billing_Controls.h"
#include "ui/Frame.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"

namespace QX_Billing {

// Builds the dialog in three frames: the level the charge applies to, the kind of charge, and how
// expense is billed. Texts go into grey boxes and choices into option buttons, with starting
// values set here. The three currency labels begin empty and are kept as members for
// ClientCurrency to fill later.
frmChargeDetail::frmChargeDetail(QWidget* parent) : ui::Form(parent) {
    using namespace controls;
    setObjectName(QStringLiteral("frmChargeDetail"));
    Caption(QStringLiteral("Charge Detail"));
    // Returns the box, so that the amounts below can be right-aligned in the same statement.
    const auto grey = [](QWidget* parent, const char* name, int left, int top, int width, const char* text) {
        return Grey_Box(parent, name, left, top, width, QString::fromLatin1(text));
    };

    ui::Frame* level = Frame(this, "fraLevel", QStringLiteral("Charge Level"), 120, 60, 5400, 2160);
    const struct {
        const char* label;
        const char* caption;
        const char* box;
        // Null where the level has no search button, as for client and project; the loop tests it
        // before making one.
        const char* button;
    } levels[] = {{"lblClient", "Client:", "txtClientName", nullptr},
                  {"lblProject", "Project:", "txtProjectName", nullptr},
                  {"lblPhase", "Phase:", "txtPhaseName", "cmdFindPhase"},
                  {"lblTask", "Task:", "txtTaskName", "cmdFindTask"},
                  {"lblResource", "Resource:", "txtResourceName", "cmdFindResource"}};
    int top = 300;
    for (const auto& l : levels) {
        Label(level, l.label, QString::fromLatin1(l.caption), 120, top + 30, 1000, 255);
        grey(level, l.box, 1200, top, 3600, "");
        if (l.button) Button(level, l.button, QStringLiteral("..."), 4860, top, 345, 315);
        // Five rows from 300 in steps of 360 put the last at 1740, within the frame's 2160.
        top += 360;
    }

    ui::Frame* detail = Frame(this, "fraDetail", QStringLiteral("Charge Detail"), 120, 2280, 5400, 1560);
    Option(detail, "optFixedPrice", QStringLiteral("Fixed Price Charge"), 120, 300, 2000, 315);
    grey(detail, "txtFixedprice", 2640, 300, 1200, "0.00")->setAlignment(Qt::AlignRight);
    lblCurrency1_ = Label(detail, "lblCurrency1", QString(), 3900, 330, 400, 255);
    // Options exclude each other within one parent, so of the three in this frame the hourly code
    // is the one chosen at the start.
    Option(detail, "optChargeCode", QStringLiteral("Hourly Charge Code"), 120, 660, 2000, 315)->Value(true);
    grey(detail, "Text8", 2160, 660, 900, "C001");
    grey(detail, "Text9", 3120, 660, 1740, "Standard Charge Code");
    Button(detail, "Command3", QStringLiteral("..."), 4920, 660, 345, 315);
    Option(detail, "Option4", QStringLiteral("Daily Rate"), 120, 1020, 2000, 315);
    grey(detail, "Text7", 2640, 1020, 1200, "0.00")->setAlignment(Qt::AlignRight);
    lblCurrency2_ = Label(detail, "lblCurrency2", QString(), 3900, 1050, 400, 255);

    // A frame of its own makes these options a separate group: choosing one leaves the kind of
    // charge above as it is.
    ui::Frame* expense = Frame(this, "Frame1", QStringLiteral("Expense"), 120, 3900, 5400, 1200);
    Option(expense, "optExpenseBillAll", QStringLiteral("Bill All Expense"), 120, 300, 2400, 315)->Value(true);
    Option(expense, "optExpenseNotBilled", QStringLiteral("Expense Not Billed"), 120, 660, 2400, 315);
    Option(expense, "optExpenseFixedPrice", QStringLiteral("Fixed Charge"), 2640, 300, 1400, 315);
    grey(expense, "Text6", 2640, 660, 1200, "0.00")->setAlignment(Qt::AlignRight);
    lblCurrency3_ = Label(expense, "lblCurrency3", QString(), 3900, 690, 400, 255);

    auto* ok = Button(this, "cmdOK", QStringLiteral("OK"), 1560, 5220, 1215, 375);
    auto* cancel = Button(this, "cmdCancel", QStringLiteral("Cancel"), 2910, 5220, 1215, 375);
    Cancel_Button(cancel);
    Button(this, "cmdApply", QStringLiteral("Apply"), 4260, 5220, 1215, 375);
    resize(ui::Twips_To_Pixels(5640), ui::Twips_To_Pixels(5700));
    // Both buttons just hide the dialog, so its widgets keep their state, and nothing records
    // which of the two was pressed.
    connect(ok, &QPushButton::clicked, this, [this] { Hide(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Hide(); });
}

// Can be called at any time after construction, and again to replace the text. All three amounts
// share the one currency, which is read as UTF-8 and kept only in the labels.
void frmChargeDetail::ClientCurrency(const std::string& currency) {
    for (QLabel* label : {lblCurrency1_, lblCurrency2_, lblCurrency3_}) label->setText(QString::fromStdString(currency));
}

}  // namespace QX_Billing
