// The expense name dialogs' common layout and buttons.
#include "Expense_Name_Dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Session.h"
#include "modGeneral.h"
#include "ui/Dialog_Buttons.h"
#include "ui/TextBox.h"
#include "vb/MsgBox.h"

// Builds the prompt, name box, OK and Cancel that the derived expense dialogs share, and leaves
// the decision to them. A click calls the virtual handler: cmdOK_Click must hide the dialog itself
// once it takes the name, or call Refuse; after cmdCancel_Click the dialog is hidden here. The
// handlers are reached through lambdas that run on the click, when the derived object is complete.
Expense_Name_Dialog::Expense_Name_Dialog(Client_Session& session, const frmExpenseMaintenance& owner,
                                         const QString& prompt, QWidget* parent)
    : ui::Form(parent), owner_(owner), session_(session) {
    auto* Label2 = new QLabel(prompt, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    txtName_ = new ui::TextBox(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    txtName_->MaxLength(50);
    auto* Label1 = new QLabel(QStringLiteral("&Name:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(txtName_);
    auto [cmdOK, cmdCancel] = ui::Make_OK_Cancel(*this);

    fields_ = new QGridLayout;
    fields_->addWidget(Label1, 0, 0);
    fields_->addWidget(txtName_, 0, 1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Label2);
    all->addLayout(fields_);
    all->addLayout(ui::Button_Row({cmdOK, cmdCancel}));

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        cmdCancel_Click();
        Hide();
    });
}

Expense_Name_Dialog::~Expense_Name_Dialog() = default;

void Expense_Name_Dialog::Form_Load() { modGeneral::Centre_Form(*this, session_.Main_Window()); }

// Does not hide the dialog, so the user can correct the name at once.
void Expense_Name_Dialog::Refuse(const char* message) {
    vb::MsgBox(message, vb::vbExclamation);
    txtName_->setFocus();
}
