// frmUnlockTimesheet, "Unlock Timesheet": one of the user's resources, its
// weeks waiting for sign-off or approved, and Unlock, which sends the
// selected week back to Open with no submit date and tells the resource
// by e-mail when e-mail is on.
#pragma once

#include <functional>
#include <memory>

#include "frmUnlockTimesheet_List.h"
#include "ui/Form.h"

class Client_Session;
class QGroupBox;
class QLabel;
class QPushButton;
class clsResource;

namespace ui {
class ImageList;
class ListView;
class TextBox;
}  // namespace ui

class frmUnlockTimesheet : public ui::Form {
    Q_OBJECT

public:
    // The resource search behind "..." (the search window unless a test
    // sets its own); none when the user cancelled.
    using Resource_Finder = std::function<std::shared_ptr<clsResource>()>;

    explicit frmUnlockTimesheet(Client_Session& session, QWidget* parent = nullptr);
    ~frmUnlockTimesheet() override;

    void Finder(Resource_Finder finder) { finder_ = std::move(finder); }

    // ---- controls, by their names ----
    ui::TextBox& txtResourceName() { return *txtResourceName_; }
    QPushButton& cmdResourceSearch() { return *cmdResourceSearch_; }
    ui::ListView& lvwTimesheets() { return *lvwTimesheets_; }
    QPushButton& cmdUnlock() { return *cmdUnlock_; }
    QPushButton& cmdCancel() { return *cmdCancel_; }

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void cmdResourceSearch_Click();
    void cmdUnlock_Click();
    void lvwTimesheets_ItemClick();
    void Read_Only();
    void Load_List();
    void Select_First_Row();
    void Do_Mail_Function();

    Client_Session& session_;
    Resource_Finder finder_;
    std::shared_ptr<clsResource> m_objResource;
    long m_lngResourceID = 0;   // set only by a search that found someone
    bool m_blnReadOnly = false;
    Unlock_List::Sort_Flags m_intSortOrder{};

    std::unique_ptr<ui::ImageList> ilsIcons_;
    ui::TextBox* txtResourceName_ = nullptr;
    QPushButton* cmdResourceSearch_ = nullptr;
    ui::ListView* lvwTimesheets_ = nullptr;
    QPushButton* cmdUnlock_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
