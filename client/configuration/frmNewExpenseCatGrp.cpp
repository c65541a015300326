// The new group dialog: a name that is not blank and not the name of a
// group the window shows (ignoring case and surrounding blanks).
#include "frmNewExpenseCatGrp.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Session.h"
#include "frmExpenseMaintenance.h"
#include "modGeneral.h"
#include "ui/Dialog_Buttons.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "ui/Twips.h"
#include "vb/MsgBox.h"

frmNewExpenseCatGrp::frmNewExpenseCatGrp(Client_Session& session, const frmExpenseMaintenance& owner,
                                         QWidget* parent)
    : ui::Form(parent), session_(session), owner_(owner) {
    setObjectName(QStringLiteral("frmNewExpenseCatGrp"));
    Caption(QStringLiteral("New Group"));
    auto* Label2 = new QLabel(QStringLiteral("Type in a name for the new expense category group."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtName_ = new ui::TextBox(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    txtName_->MaxLength(50);
    auto* Label1 = new QLabel(QStringLiteral("&Name:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(txtName_);
    auto [cmdOK, cmdCancel] = ui::Make_OK_Cancel(*this);

    auto* name = new QGridLayout;
    name->addWidget(Label1, 0, 0);
    name->addWidget(txtName_, 0, 1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Label2);
    all->addLayout(name);
    all->addLayout(ui::Button_Row({cmdOK, cmdCancel}));
    resize(ui::Twips_To_Pixels(4800), ui::Twips_To_Pixels(1800));

    connect(cmdOK, &QPushButton::clicked, this, &frmNewExpenseCatGrp::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        group_name_.clear();
        Hide();
    });
}

frmNewExpenseCatGrp::~frmNewExpenseCatGrp() = default;

void frmNewExpenseCatGrp::Form_Load() { modGeneral::Centre_Form(*this, session_.Main_Window()); }

void frmNewExpenseCatGrp::cmdOK_Click() {
    const QString typed = txtName_->Text();
    auto refuse = [this](const char* message) {
        vb::MsgBox(message, vb::vbExclamation);
        txtName_->setFocus();
    };
    if (typed.trimmed().isEmpty()) return refuse("Please type in a group name.");
    const QString folded = typed.trimmed().toUpper();
    for (const ui::Node* root : owner_.treExpenses().Nodes().Roots())
        if (root->Children() > 0 && root->Text().trimmed().toUpper() == folded)
            return refuse("This group name already exists.  Please type in a unique group name !");
    group_name_ = typed;
    Hide();
}
