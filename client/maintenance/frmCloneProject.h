// frmCloneProject: makes a new project as a copy of an existing one, under
// a client of the user's choice, with the source's details, phases and
// tasks and, as chosen, its resource assignments and user permissions.
// Cloning writes projects and permissions, so it needs read and write on
// the project window.
#pragma once

#include "ui/Form.h"

class Client_Session;
class QPushButton;
namespace ui {
class CheckBox;
class Frame;
class TextBox;
}  // namespace ui

class frmCloneProject : public ui::Form {
    Q_OBJECT

public:
    explicit frmCloneProject(Client_Session& session);

    // Clone is enabled exactly when a source client and project, an
    // assigned client and a name are there (and the user may write).
    bool ValidateClone();

protected:
    void Form_Load() override;

private:
    void cmdSearchClient_Click();
    void cmdSearchProject_Click();
    void cmdAssignedClient_Click();
    void cmdClone_Click();
    void Trap(const char* procedure);

    Client_Session& session_;
    long m_lngSourceClientID = 0;
    long m_lngSourceProjectID = 0;
    long m_lngAssignedClientID = 0;
    bool may_write_ = false;

    ui::Frame* fraSource;
    ui::TextBox* txtClient;
    QPushButton* cmdSearchClient;
    ui::TextBox* txtProject;
    QPushButton* cmdSearchProject;
    ui::CheckBox* chkCopyResPerms;
    ui::CheckBox* chkCopyUserPerms;
    ui::CheckBox* chkCopyProjectDetails;
    ui::Frame* Frame2;
    ui::TextBox* txtAssignedClient;
    QPushButton* cmdAssignedClient;
    ui::TextBox* txtNewProjectName;
    ui::TextBox* txtDescription;
    QPushButton* cmdClone;
    QPushButton* cmdCancel;
};
