// The invoice schedule dialog.  The option just clicked stands for VB's
// active control: a click by code gives no focus, so the window keeps the
// clicked option itself.
#include "billing/frmInvoiceSchedule.h"

#include <QPushButton>

#include "billing/Billing_Controls.h"
#include "ui/ComboBox.h"
#include "ui/Frame.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"

namespace QX_Billing {

namespace {

using controls::Sys_Colour;

// Shows the invoice schedule choices and opens or closes the inputs that belong to each. A click
// on an option is recorded in chosen_ before m_Set_State reads it, and that method passes the work
// to the Lock_ methods. A change of period type goes straight to cboPeriodType_Click, which
// settles the day box. OK and Cancel both just unload the window.
constexpr const char* kObject_Name = "frmInvoiceSchedule";

// Only colours the box; the callers do the actual locking. When locked, text and background share
// one colour, so the value is hidden but still held, and unlocking shows it again. A template lets
// the text boxes and the combo share it.
template <class Box>
void Lock(Box& box, bool locked) {
    controls::Back_Color(box, locked ? Sys_Colour::Button_Face : Sys_Colour::Window_Background);
    controls::Fore_Color(box, locked ? Sys_Colour::Button_Face : Sys_Colour::Button_Text);
}

}  // namespace

frmInvoiceSchedule::frmInvoiceSchedule(QWidget* parent) : ui::Form(parent) {
    using namespace controls;
    setObjectName(QString::fromLatin1(kObject_Name));
    Caption(QStringLiteral("Invoice Schedule Setup"));
    ui::Frame* frame = Frame(this, "fraSchedule", QStringLiteral("Invoice Schedule Selection"), 120, 60, 5760, 3000);
    optPeriod_ = Option(frame, "optPeriod", QStringLiteral("Periodicaly"), 120, 300, 2000, 315);
    Label(frame, "lblPeriod", QStringLiteral("Period:"), 480, 690, 800, 255);
    cboPeriodType_ = Combo(frame, "cboPeriodType", 1320, 660, 2000);
    // The text "On Day" is compared letter for letter in cboPeriodType_Click, so a change to it
    // here must be made there too.
    for (const char* item : {"End of Month", "Start of Month", "End Of Week", "Start Of Week", "On Day"})
        cboPeriodType_->AddItem(QString::fromLatin1(item));
    Label(frame, "lblDay", QStringLiteral("Day:"), 3480, 690, 500, 255);
    txtDay_ = Text_Box(frame, "txtDay", 4020, 660, 600);
    Back_Color(*txtDay_, Sys_Colour::Button_Face);
    optBalance_ = Option(frame, "optBalance", QStringLiteral("On Balance"), 120, 1140, 2000, 315);
    Label(frame, "lblBalance", QStringLiteral("Invoice client when balance reaches:"), 480, 1530, 3000, 255);
    txtBalance_ = Text_Box(frame, "txtBalance", 3480, 1500, 1140, 0, QStringLiteral("0.00"));
    txtBalance_->setAlignment(Qt::AlignRight);
    Back_Color(*txtBalance_, Sys_Colour::Button_Face);
    optEndProject_ = Option(frame, "optEndProject", QStringLiteral("On Project Completion"), 120, 1980, 3000, 315);
    optEndPhase_ = Option(frame, "optEndPhase", QStringLiteral("On Phase Completion"), 120, 2310, 3000, 315);
    optEndTask_ = Option(frame, "optEndTask", QStringLiteral("On Task Completion"), 120, 2640, 3000, 315);

    auto* ok = Button(this, "cmdOK", QStringLiteral("OK"), 1200, 3180, 1095, 375);
    controls::Default_Button(*ok);
    auto* cancel = Button(this, "cmdCancel", QStringLiteral("Cancel"), 2400, 3180, 1095, 375);
    Cancel_Button(cancel);
    Button(this, "cmdApply", QStringLiteral("Apply"), 3600, 3180, 1095, 375)->setEnabled(false);
    Button(this, "Command1", QStringLiteral("Help"), 4800, 3180, 1095, 375);
    resize(ui::Twips_To_Pixels(6000), ui::Twips_To_Pixels(3690));

    // The pointer is captured by value because the loop variable is gone by the time a click
    // arrives. chosen_ must be set before m_Set_State runs, or the inputs would follow the
    // previous option.
    for (ui::OptionButton* option : {optPeriod_, optBalance_, optEndProject_, optEndPhase_, optEndTask_})
        connect(option, &ui::OptionButton::Click, this, [this, option] {
            chosen_ = option;
            Trap(kObject_Name, "m_Set_State", [this] { m_Set_State(); });
        });
    On(this, cboPeriodType_, &ui::ComboBox::Click, kObject_Name, "cboPeriodType_Click",
       &frmInvoiceSchedule::cboPeriodType_Click);
    connect(ok, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmInvoiceSchedule::m_Set_State() {
    // Before the first click chosen_ is null and the name is empty, which leads to the last
    // branch. The other branches match the object names given in the constructor, so a renamed
    // option would fall through to that one as well.
    const QString name = chosen_ ? chosen_->objectName() : QString();
    if (name == QLatin1String("optPeriod")) {
        cboPeriodType_Click();
        Lock_Period(false);
        Lock_Balance(true);
    } else if (name == QLatin1String("optBalance")) {
        Lock_Balance(false);
        Lock_Period(true);
    } else if (name == QLatin1String("optEndProject") || name == QLatin1String("optEndPhase") ||
               name == QLatin1String("optEndTask")) {
        // The three completion options need no further input, so balance, period and day are all
        // closed.
        Lock_Balance(true);
        Lock_Period(true);
    } else {
        // With no known option chosen, nothing is held back.
        Lock_Balance(false);
        Lock_Period(false);
    }
}

void frmInvoiceSchedule::Lock_Balance(bool locked) {
    // The text box is locked as well as coloured, since Lock alone would still let the user type.
    txtBalance_->Locked(locked);
    Lock(*txtBalance_, locked);
}

void frmInvoiceSchedule::Lock_Period(bool locked) {
    Lock(*cboPeriodType_, locked);
    // The combo is disabled rather than locked, so while closed it takes neither clicks nor focus.
    cboPeriodType_->setEnabled(!locked);
    // The day box follows the period here, while cboPeriodType_Click sets it from the combo's
    // text. Both write the same state, so the later call decides.
    Lock_Day(locked);
}

void frmInvoiceSchedule::Lock_Day(bool locked) {
    txtDay_->Locked(locked);
    Lock(*txtDay_, locked);
}

void frmInvoiceSchedule::cboPeriodType_Click() {
    const bool on_day = cboPeriodType_->Text() == QLatin1String("On Day");
    Lock_Day(!on_day);
    // Focus moves only after Lock_Day has opened the box, so the user lands in a field that
    // accepts typing.
    if (on_day) txtDay_->setFocus();
}

}  // namespace QX_Billing
