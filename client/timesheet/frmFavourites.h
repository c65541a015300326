// frmFavourites ("Favourite Tasks"): a resource's favourite tasks with a
// tick box each.  Favourites the resource may no longer book are deleted
// before the list shows; those with an inactive element show so and cannot
// be ticked.  Add New Task picks one through the entry dialog in its
// pick-only add mode; Remove Task marks one for deletion; Apply, OK with
// changes pending, or Yes on closing, saves them in one transaction.  The
// caller gives SetParams, shows it modally and, unless UserCanceled, takes
// GetFavTask(tag) for each ticked row in list order, then unloads it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "colFavouriteTasks.h"
#include "services/masterdata/clsRVServices.h"
#include "ui/Form.h"
#include "ui/ImageList.h"

class QLabel;
class QPushButton;

namespace ui {
class ListItem;
class ListView;
}

class frmFavourites : public ui::Form {
    Q_OBJECT

public:
    // Makes a companion window by name (the entry dialog); none when it is
    // not there.
    using Window_Creator = std::function<std::unique_ptr<ui::Form>(const std::string& form_name)>;

    explicit frmFavourites(Window_Creator creator = {}, QWidget* parent = nullptr);
    ~frmFavourites() override;

    bool ChangesPending() const;
    void ChangesPending(bool pending);
    void m_Check_Permissions();
    // False when the save did not go through (reported); the changes stay.
    bool m_Save_Changes();
    bool UserCanceled() const { return user_canceled_; }
    std::shared_ptr<clsFavouriteTask> GetFavTask(long plngIndex) const;
    void SetParams(long plngResourceID, long plngResourceGroupID);
    void m_Refresh();

    void cmdNew_Click();
    void cmdRemove_Click();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void lvwTasks_ColumnClick(int column);

    ui::ListView& lvwTasks() { return *lvwTasks_; }
    const colFavouriteTasks* Favourites() const { return favourites_.get(); }

protected:
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    void Build_Controls();
    void Item_Checked(ui::ListItem& item);

    Window_Creator creator_;
    long resource_id_ = 0;
    std::unique_ptr<colFavouriteTasks> favourites_;
    std::unique_ptr<clsRVServices> services_;
    std::shared_ptr<clsRVServices::Dictionary> permitted_clients_, permitted_projects_;
    bool user_canceled_ = true;
    bool unticking_ = false;
    ui::ImageList ilsGlyphs_;
    ui::ListView* lvwTasks_;
    QPushButton* cmdNew_;
    QPushButton* cmdRemove_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdApply_;
    QLabel* lblGlobalLegend_;
    QLabel* lblInactiveLegend_;
    QLabel* Picture1_;
    QLabel* Picture2_;
};
