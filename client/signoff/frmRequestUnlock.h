// frmRequestUnlock, "Request Timesheet Unlock": one of the user's
// resources, one of its submitted weeks, a reason and a recipient; Request
// mails the recipient, who unlocks the week in the unlock window.  The
// window changes no data.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QString>

#include "frmUnlockTimesheet_List.h"
#include "ui/Form.h"

class Client_Session;
class QLabel;
class QPushButton;
class clsResource;
class clsUser;

namespace ui {
class ImageList;
class ListView;
class MultiLine_TextBox;
class TextBox;
}  // namespace ui

class frmRequestUnlock : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString ResourceID READ ResourceID WRITE ResourceID)
    Q_PROPERTY(QString UserId READ UserId WRITE UserId)

public:
    // The two searches (the search window unless a test sets its own);
    // none when the user cancelled.
    using Resource_Finder = std::function<std::shared_ptr<clsResource>()>;
    using User_Finder = std::function<std::shared_ptr<clsUser>()>;

    explicit frmRequestUnlock(Client_Session& session, QWidget* parent = nullptr);
    ~frmRequestUnlock() override;

    // ---- public properties ----
    // The chosen resource's id, and the recipient's user id ("" until one
    // is chosen), as texts.
    QString ResourceID() const { return m_strResourceID; }
    void ResourceID(const QString& id) { m_strResourceID = id; }
    QString UserId() const { return m_strUserId; }
    void UserId(const QString& id) { m_strUserId = id; }

    void Finders(Resource_Finder resources, User_Finder users) {
        resource_finder_ = std::move(resources);
        user_finder_ = std::move(users);
    }

    // ---- controls, by their names ----
    ui::TextBox& txtUserName() { return *txtUserName_; }
    QPushButton& cmdUserSearch() { return *cmdUserSearch_; }
    ui::TextBox& txtResourceName() { return *txtResourceName_; }
    QPushButton& cmdResourceSearch() { return *cmdResourceSearch_; }
    ui::ListView& lvwTimesheets() { return *lvwTimesheets_; }
    ui::MultiLine_TextBox& txtReason() { return *txtReason_; }
    QPushButton& cmdRequest() { return *cmdRequest_; }
    QPushButton& cmdCancel() { return *cmdCancel_; }

protected:
    void Form_Load() override;

private:
    void cmdResourceSearch_Click();
    void cmdUserSearch_Click();
    void cmdRequest_Click();
    void lvwTimesheets_ItemClick();
    void txtReason_Change();
    void Load_Resource_Timesheets(ui::ListView& list, const std::string& key);
    void Dis_Enable_Reason_Text(bool enable);
    void Set_Tab_Order();
    void Show_Reason(const QString& text);

    Client_Session& session_;
    Resource_Finder resource_finder_;
    User_Finder user_finder_;
    QString m_strResourceID;
    QString m_strUserId;
    std::shared_ptr<clsResource> m_objResource;
    std::shared_ptr<clsUser> m_objUser;
    // The reasons typed, by the row's key ("X" and the timesheet id): a
    // column click re-sorts the rows without a reload.
    std::map<QString, QString> reasons_;
    bool showing_reason_ = false;  // the box is filled by code, not typed into
    Unlock_List::Sort_Flags m_intSortOrder{};

    std::unique_ptr<ui::ImageList> ilsIcons_;
    ui::TextBox* txtUserName_ = nullptr;
    QPushButton* cmdUserSearch_ = nullptr;
    ui::TextBox* txtResourceName_ = nullptr;
    QPushButton* cmdResourceSearch_ = nullptr;
    ui::ListView* lvwTimesheets_ = nullptr;
    ui::MultiLine_TextBox* txtReason_ = nullptr;
    QPushButton* cmdRequest_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
