// frmResourceAssignment, "Resource Assignment": the resources and the
// resource groups assigned to one user, as two lists side by side (not
// assigned, assigned) with buttons that move one or all items.  A save
// replaces the user's rows of both link tables and writes one audit event
// per move, all in one transaction.
#pragma once

#include <memory>

#include "Resource_Finders.h"
#include "ui/Form.h"
#include "ui/ImageList.h"

class Client_Session;
class QLabel;
class QPushButton;
class colAuditTrailEvents;
class colItems;

namespace ui {
class CheckBox;
class ListView;
class TextBox;
}  // namespace ui

class frmResourceAssignment : public ui::Form {
    Q_OBJECT

public:
    explicit frmResourceAssignment(Client_Session& session, QWidget* parent = nullptr);
    ~frmResourceAssignment() override;

    void Finders(Resource_Finders finders) { finders_ = std::move(finders); }

    bool DataChanged() const { return data_changed_; }
    bool ReadOnlyMode() const { return read_only_; }
    long UserID() const { return m_lngUserID; }
    // The events gathered since the last save (none before the first move).
    const std::shared_ptr<colAuditTrailEvents>& Pending_Events() const { return m_colAuditTrailEvents; }

public slots:
    void lvwNotAssigned_MouseDown() {}

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    enum class Direction { Assign, DeAssign };

    void DataChanged(bool value);
    void ReadOnlyMode(bool value);
    void M_Set_Controls_Enabled(bool blnEnabled);
    void M_Load_Resources();
    void M_Load_Assigned_ResourceGroups();
    void M_Populate_Assigned_Listview();
    void M_Populate_UnAssigned_Listview();
    void chkResourceGroup_Click();
    void cmdSearch_Click();
    void Move_One(const char* procedure, Direction direction);
    void Move_All(const char* procedure, Direction direction);
    // Moves the item of that key from the source collection into the
    // target's, appends it to the target list and records the event.
    void Move_Item(const QString& list_key, Direction direction);
    std::shared_ptr<colItems>& Source(Direction direction);
    std::shared_ptr<colItems>& Target(Direction direction);
    bool Save_Details();
    bool m_Check_Save_Changes();
    void Start_Events();
    QString Icon() const;

    Client_Session& session_;
    Resource_Finders finders_;
    long m_lngUserID = 0;
    std::shared_ptr<colItems> m_colAssignedResources;
    std::shared_ptr<colItems> m_colNotAssignedResources;
    std::shared_ptr<colItems> m_colAssignedGroups;
    std::shared_ptr<colItems> m_colNotAssignedGroups;
    std::shared_ptr<colAuditTrailEvents> m_colAuditTrailEvents;
    bool m_blnLoading = false;
    bool data_changed_ = false;
    bool read_only_ = false;

    ui::ImageList ImageList1_;
    QLabel* lblEntity_;
    ui::TextBox* txtUser_;
    QPushButton* cmdSearch_;
    ui::CheckBox* chkResourceGroup_;
    QLabel* lblAvailableResources_;
    ui::ListView* lvwNotAssigned_;
    QLabel* lblAssignedResources_;
    ui::ListView* lvwAssigned_;
    QPushButton *cmdAssignOne_, *cmdAssignAll_, *cmdDeAssignOne_, *cmdDeAssignAll_;
    QPushButton *cmdOK_, *cmdCancel_, *cmdApply_;
};
