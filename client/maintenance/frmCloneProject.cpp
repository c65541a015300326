// The project clone dialog: three searches, a name and a description, and
// the clone through the master-data services, all or nothing.
#include "frmCloneProject.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Session.h"
#include "Maintenance_Controls.h"
#include "Client_Trap.h"
#include "modFind.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUserPermission.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsRVServices.h"
#include "ui/CheckBox.h"
#include "ui/Dialog_Buttons.h"
#include "ui/Frame.h"
#include "ui/Screen.h"
#include "ui/Tab_Order.h"
#include "ui/TextBox.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

using maintenance::Button;
using maintenance::Id_Of;
using maintenance::Label;
using maintenance::Make;
using maintenance::Shown_Only;

}  // namespace

// Builds and connects the dialog without looking anything up; the user's level is read later, in
// Form_Load. The client and project boxes only display names: what the clone uses are the three
// ids that the searches store, and ValidateClone turns those, the new name and the level into the
// state of the Clone button.
frmCloneProject::frmCloneProject(Client_Session& session) : session_(session) {
    setObjectName(QStringLiteral("frmCloneProject"));
    Caption(QStringLiteral("Clone Project"));

    fraSource = Make<ui::Frame>(this, "fraSource");
    fraSource->Caption(QStringLiteral("Source Project"));
    txtClient = Shown_Only(fraSource, "txtClient");
    cmdSearchClient = maintenance::Search_Button(fraSource, "cmdSearchClient", "Client Search");
    txtProject = Shown_Only(fraSource, "txtProject");
    cmdSearchProject = maintenance::Search_Button(fraSource, "cmdSearchProject", "Project Search");
    chkCopyResPerms = Make<ui::CheckBox>(fraSource, "chkCopyResPerms");
    chkCopyResPerms->Caption(QStringLiteral("Copy &Resource Assignments"));
    chkCopyUserPerms = Make<ui::CheckBox>(fraSource, "chkCopyUserPerms");
    chkCopyUserPerms->Caption(QStringLiteral("Copy &User Access Permissions"));
    chkCopyUserPerms->setToolTip(
        QStringLiteral("Allow the user with access to the source project access to the new cloned project."));
    chkCopyProjectDetails = Make<ui::CheckBox>(fraSource, "chkCopyProjectDetails");
    chkCopyProjectDetails->Caption(QStringLiteral("Copy Project &Details"));
    chkCopyProjectDetails->setVisible(false);  // the details are always copied
    // All three start ticked. The hidden box is not in the grid and the user cannot change it, so
    // cmdClone_Click passes true for the project details.
    for (ui::CheckBox* box : {chkCopyResPerms, chkCopyUserPerms, chkCopyProjectDetails}) box->Value(1);
    auto* source = new QGridLayout(fraSource);
    // The label is tied to the search button rather than to the box beside it, since the box takes
    // no entry and the button is what its access key should reach.
    source->addWidget(Label(fraSource, "lblClient", "&Source Client:", cmdSearchClient), 0, 0);
    source->addWidget(txtClient, 0, 1);
    source->addWidget(cmdSearchClient, 0, 2);
    source->addWidget(Label(fraSource, "lblProject", "Source &Project:", cmdSearchProject), 1, 0);
    source->addWidget(txtProject, 1, 1);
    source->addWidget(cmdSearchProject, 1, 2);
    source->addWidget(chkCopyResPerms, 2, 1);
    source->addWidget(chkCopyUserPerms, 3, 1);

    Frame2 = Make<ui::Frame>(this, "Frame2");
    Frame2->Caption(QStringLiteral("New Project Details"));
    txtAssignedClient = Shown_Only(Frame2, "txtAssignedClient");
    cmdAssignedClient = maintenance::Search_Button(Frame2, "cmdAssignedClient", "Client Search");
    txtNewProjectName = Make<ui::TextBox>(Frame2, "txtNewProjectName");
    txtDescription = Make<ui::TextBox>(Frame2, "txtDescription");
    auto* details = new QGridLayout(Frame2);
    details->addWidget(Label(Frame2, "Label2", "&Assigend Client:", cmdAssignedClient), 0, 0);
    details->addWidget(txtAssignedClient, 0, 1);
    details->addWidget(cmdAssignedClient, 0, 2);
    details->addWidget(Label(Frame2, "lblNewProjectName", "Project &Name:", txtNewProjectName), 1, 0);
    // Spans two columns to fill the width that the box and search button share in the row above.
    details->addWidget(txtNewProjectName, 1, 1, 1, 2);
    details->addWidget(Label(Frame2, "Label1", "D&escription:", txtDescription), 2, 0);
    details->addWidget(txtDescription, 2, 1, 1, 2);

    cmdClone = Button(this, "cmdClone", "&Clone");
    cmdClone->setDefault(true);
    // Clone starts disabled and stays so until a search or a change of name runs ValidateClone
    // with everything in place.
    cmdClone->setEnabled(false);
    cmdCancel = Button(this, "cmdCancel", "C&lose");
    Cancel_Button(cmdCancel);
    auto* buttons = ui::Button_Row({cmdClone, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraSource);
    layout->addWidget(Frame2);
    layout->addLayout(buttons);

    connect(cmdSearchClient, &QPushButton::clicked, this, [this] { cmdSearchClient_Click(); });
    connect(cmdSearchProject, &QPushButton::clicked, this, [this] { cmdSearchProject_Click(); });
    connect(cmdAssignedClient, &QPushButton::clicked, this, [this] { cmdAssignedClient_Click(); });
    connect(cmdClone, &QPushButton::clicked, this, [this] { cmdClone_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Hide(); });
    // Keeps the Clone button in step with the name as it is edited. The description has no such
    // connection because it is optional.
    connect(txtNewProjectName, &ui::TextBox::Change, this, [this] { ValidateClone(); });
    // box is captured by value; a reference to the loop variable would dangle by the time the
    // focus event comes.
    for (ui::TextBox* box : {txtNewProjectName, txtDescription})
        connect(box, &ui::TextBox::GotFocus, this, [box] { modGeneral::Select_Text(box); });
    resize(460, 330);
}

// The level asked for is that of the project window, not of this dialog, because a clone creates a
// project. Only fplReadWrite will do. If the lookup throws, may_write_ keeps the value it had. The
// button is not refreshed here; the level takes effect at the next ValidateClone.
void frmCloneProject::Form_Load() {
    try {
        modGeneral::Centre_Form(*this, session_.Main_Window());
        may_write_ = static_cast<long>(session_.System_Manager().User_Has_Form_Permisison(
                         session_.UserId(), "frmProjectMaintenance")) == fplReadWrite;
    } catch (...) {
        Trap("Form_Load");
    }
}

// Call it only from inside a catch block, since it picks up the exception being handled. A failure
// in Form_Load is reported under ".frmCloneProject.Form_Load".
void frmCloneProject::Trap(const char* procedure) {
    Report_Error(As_Vb_Error(std::current_exception()), std::string(".frmCloneProject.") + procedure);
}

// Sets the button and also returns the answer, so cmdClone_Click can use it as its own check. An
// id of 0 means nothing is chosen yet. With source client 5, project 12, assigned client 5 and the
// name "Pilot", a user with write access may clone; a name of spaces alone trims to empty and
// disables the button.
bool frmCloneProject::ValidateClone() {
    const bool ready = may_write_ && m_lngSourceClientID > 0 && m_lngSourceProjectID > 0 && m_lngAssignedClientID > 0 &&
                       !vb::Trim(txtNewProjectName->Text().toStdString()).empty();
    cmdClone->setEnabled(ready);
    return ready;
}

void frmCloneProject::cmdSearchClient_Click() {
    try {
        std::shared_ptr<clsClient> found = modFind::Find_Client(session_, false, true, 0, session_.UserId());
        if (!found) return;
        m_lngSourceClientID = Id_Of(*found);
        // The chosen project may belong to the previous client, so its id and name are dropped
        // together and a project must be picked again, even if the same client was chosen.
        m_lngSourceProjectID = 0;
        txtClient->Text(QString::fromStdString(found->ClientName));
        txtProject->Text({});
        // The source client is offered as the assigned one only while none is set. Picking client
        // 7 first assigns 7 as well; changing the source to 9 later leaves 7 assigned.
        if (m_lngAssignedClientID == 0) {
            m_lngAssignedClientID = Id_Of(*found);
            txtAssignedClient->Text(QString::fromStdString(found->ClientName));
        }
        ValidateClone();
    } catch (...) {
        Trap("cmdSearchClient_Click");
    }
}

// Passes the source client's id to the search, or 0 when none has been picked. The project found
// brings its own client, so both ids come from one record and agree. The assigned client is not
// touched: if none is set, Clone stays disabled until one is chosen.
void frmCloneProject::cmdSearchProject_Click() {
    try {
        std::shared_ptr<clsProject> found =
            modFind::Find_Project(session_, m_lngSourceClientID, false, true, 0, session_.UserId());
        if (!found) return;
        txtProject->Text(QString::fromStdString(found->ProjectName));
        txtClient->Text(QString::fromStdString(found->ClientName));
        m_lngSourceClientID = found->ClientID;
        m_lngSourceProjectID = found->ProjectID;
        ValidateClone();
    } catch (...) {
        Trap("cmdSearchProject_Click");
    }
}

// The assigned client is independent of the source, so a project can be cloned to a different
// client. Once set here, cmdSearchClient_Click no longer fills it in.
void frmCloneProject::cmdAssignedClient_Click() {
    try {
        std::shared_ptr<clsClient> found = modFind::Find_Client(session_, false, true, 0, session_.UserId());
        if (!found) return;
        m_lngAssignedClientID = Id_Of(*found);
        txtAssignedClient->Text(QString::fromStdString(found->ClientName));
        ValidateClone();
    } catch (...) {
        Trap("cmdAssignedClient_Click");
    }
}

void frmCloneProject::cmdClone_Click() {
    // The entries and the user's level decide, whatever enabled the button.
    if (!ValidateClone()) return;
    // Read once, so the name the user confirms is the very name sent to the service.
    const std::string name = txtNewProjectName->Text().toStdString();
    const std::string title = Caption().toStdString();
    if (vb::MsgBox("Please confirm that you wish to create the new project '" + name + "'",
                   vb::vbYesNo | vb::vbQuestion, title) != vb::vbYes)
        return;
    try {
        // Lives only inside the try block, so it is destroyed before either message box below
        // appears, on success and on failure alike.
        ui::Hourglass hourglass;
        clsRVServices services;
        // Failure is noticed only as an exception. Each option counts as chosen only when its
        // value is exactly 1.
        services.Project_Clone(m_lngSourceProjectID, m_lngAssignedClientID, name, txtDescription->Text().toStdString(),
                               chkCopyResPerms->Value() == 1, chkCopyUserPerms->Value() == 1,
                               chkCopyProjectDetails->Value() == 1);
    } catch (...) {
        // Reported with its own message instead of through Trap, so that the user learns that no
        // project was made. The return keeps the success message from following; the entries stay
        // for another try.
        const vb::Error failure = As_Vb_Error(std::current_exception());
        vb::MsgBox("The following error has occurred:-\r\n\r\n" + failure.description +
                       "\r\n\r\nThe selected project has not been cloned.",
                   vb::vbExclamation, title);
        return;
    }
    // The dialog stays open with its ids and texts unchanged, so a further clone of the same
    // source needs only a new name.
    vb::MsgBox("The new project has been successfully created.", vb::vbInformation, title);
}
