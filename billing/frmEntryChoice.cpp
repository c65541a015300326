// The host's choice of window.
#include "billing/frmEntryChoice.h"

#include <QPushButton>

#include "billing/Billing_Controls.h"
#include "ui/Frame.h"
#include "ui/OptionButton.h"
#include "ui/Twips.h"

namespace QX_Billing {

// Asks which billing window to open and holds the answer as text for the caller. OK maps the set
// option to a name in choice_ and hides the form; Cancel hides it without writing choice_. The
// form is hidden rather than destroyed, so Choice() can be read once it has gone from the screen.
frmEntryChoice::frmEntryChoice(QWidget* parent) : ui::Form(parent) {
    using namespace controls;
    setObjectName(QStringLiteral("frmEntryChoice"));
    Caption(QStringLiteral("QX_Billing"));
    ui::Frame* frame = Frame(this, "fraChoice", QStringLiteral("Open"), 120, 60, 3600, 1380);
    optClients_ = Option(frame, "optClients", QStringLiteral("&Clients"), 240, 300, 3000, 285);
    // One option is set from the start, because the OK handler takes tax-rates whenever neither of
    // the first two is set.
    optClients_->Value(true);
    optChargeCodes_ = Option(frame, "optChargeCodes", QStringLiteral("C&harge Codes"), 240, 630, 3000, 285);
    optTaxRates_ = Option(frame, "optTaxRates", QStringLiteral("&Tax Rates"), 240, 960, 3000, 285);
    auto* ok = Button(this, "cmdOK", QStringLiteral("OK"), 1200, 1560, 1155, 375);
    controls::Default_Button(*ok);
    auto* cancel = Button(this, "cmdCancel", QStringLiteral("Cancel"), 2520, 1560, 1155, 375);
    Cancel_Button(cancel);
    resize(ui::Twips_To_Pixels(3840), ui::Twips_To_Pixels(2070));
    connect(ok, &QPushButton::clicked, this, [this] {
        choice_ = optClients_->Value() ? "clients" : optChargeCodes_->Value() ? "charge-codes" : "tax-rates";
        Hide();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { Hide(); });
}

}  // namespace QX_Billing
