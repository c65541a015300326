// frmSearch, the one window through which every other window picks a
// client, project, phase, task, resource, resource group or user.  A finder
// (modFind) sets the public properties, shows it modally, reads the result
// of its kind and unloads it.  The window searches by a name pattern, shows
// the matches in a list and, for projects, phases and tasks, a client /
// project / phase tree beside it, and hands back the chosen record fetched
// afresh from the services.
//
// frmSearch.cpp: set-up, auto-search, searching, choosing and finishing.
// frmSearch_Layout.cpp: the layout in twips, the splitter, the bars, the
//   temporary views, the column sort and the record count.
// frmSearch_Lists.cpp: the result list loaders.
// frmSearch_Tree.cpp: the tree loaders and the tree's navigation.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include <QString>

#include "tagtools/TagTools.h"
#include "ui/Form.h"
#include "ui/ImageList.h"

class QLabel;
class QPushButton;
class QWidget;
class Client_Session;
class clsClient;
class clsFindComponent;
class clsPhase;
class clsProject;
class clsResource;
class clsResourceGroup;
class clsSystemManager;
class clsTask;
class clsUser;

namespace ui {
class Animation;
class ListView;
class Menus;
class Node;
class StatusBar;
class TextBox;
class ToolBar;
class TreeView;
}  // namespace ui

class frmSearch : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(int SearchType READ SearchType WRITE SearchType)
    Q_PROPERTY(bool ActiveOnly READ ActiveOnly WRITE ActiveOnly)
    Q_PROPERTY(bool FilterByPermissions READ FilterByPermissions WRITE FilterByPermissions)
    Q_PROPERTY(int PermissionType READ PermissionType WRITE PermissionType)
    Q_PROPERTY(int ID READ ID_Int WRITE ID_Int)
    Q_PROPERTY(int ClientId READ ClientId_Int WRITE ClientId_Int)
    Q_PROPERTY(int ProjectID READ ProjectID_Int WRITE ProjectID_Int)
    Q_PROPERTY(int PhaseId READ PhaseId_Int WRITE PhaseId_Int)
    Q_PROPERTY(bool ShowGlobalPhases READ ShowGlobalPhases WRITE ShowGlobalPhases)
    Q_PROPERTY(bool MaintenanceMode READ MaintenanceMode WRITE MaintenanceMode)
    Q_PROPERTY(int UserResourceSearchUserId READ UserResourceSearchUserId_Int WRITE UserResourceSearchUserId_Int)

public:
    explicit frmSearch(Client_Session& session, QWidget* parent = nullptr);
    ~frmSearch() override;

    // ---- set by the caller before the window loads ----
    int SearchType() const { return m_intSearchType; }
    void SearchType(int value) { m_intSearchType = value; }
    bool ActiveOnly() const { return m_blnActiveOnly; }
    void ActiveOnly(bool value) { m_blnActiveOnly = value; }
    bool FilterByPermissions() const { return m_blnFilterByPermissions; }
    void FilterByPermissions(bool value) { m_blnFilterByPermissions = value; }
    int PermissionType() const { return m_intPermissionType; }
    void PermissionType(int value) { m_intPermissionType = value; }
    long ID() const { return m_lngID; }
    void ID(long value) { m_lngID = value; }
    long ClientId() const { return m_lngClientId; }
    void ClientId(long value) { m_lngClientId = value; }
    long ProjectID() const { return m_lngProjectID; }
    void ProjectID(long value) { m_lngProjectID = value; }
    long PhaseId() const { return m_lngPhaseId; }
    void PhaseId(long value) { m_lngPhaseId = value; }
    bool ShowGlobalPhases() const { return m_blnShowGlobalPhases; }
    void ShowGlobalPhases(bool value) { m_blnShowGlobalPhases = value; }
    bool MaintenanceMode() const { return m_blnMaintenanceMode; }
    void MaintenanceMode(bool value) { m_blnMaintenanceMode = value; }
    long UserResourceSearchUserId() const { return m_lngUserResourceSearchUserId; }
    void UserResourceSearchUserId(long value) { m_lngUserResourceSearchUserId = value; }

    // ---- read by the caller after the window is hidden: none until a
    // record of the kind was chosen, none again after Cancel ----
    const std::shared_ptr<clsClient>& Found_Client() const { return m_objFound_Client; }
    const std::shared_ptr<clsProject>& Found_Project() const { return m_objFound_Project; }
    const std::shared_ptr<clsPhase>& Found_Phase() const { return m_objFound_Phase; }
    const std::shared_ptr<clsTask>& Found_Task() const { return m_objFound_Task; }
    const std::shared_ptr<clsResource>& Found_Resource() const { return m_objFound_Resource; }
    const std::shared_ptr<clsResourceGroup>& Found_ResourceGroup() const { return m_objFound_ResourceGroup; }
    const std::shared_ptr<clsUser>& Found_User() const { return m_objFound_User; }

    // ---- the views (frmSearch_Layout.cpp) ----
    bool TreeMode() const { return m_blnTreeMode; }
    void TreeMode(bool value);
    bool ListFrozen() const { return m_blnListFrozen; }
    void ListFrozen(bool value);
    bool TreeFrozen() const { return m_blnTreeFrozen; }
    void TreeFrozen(bool value);

    // Where the layout put a control, in twips: the arithmetic's own
    // numbers, before they are rounded to pixels.
    struct Twips_Box {
        int Left = 0;
        int Top = 0;
        int Width = 0;
        int Height = 0;
    };
    struct Boxes {
        Twips_Box picHeader, picPanelLeft, picPanelTopRight, imgSplitter, picSplitter;
        Twips_Box treResults, lvwResults, cmdOK, cmdCancel, Animation;
        bool panel_left_visible = false;
        bool splitter_visible = false;
    };
    const Boxes& Layout() const { return boxes_; }

    // Lays the window out for a left-panel width, clamped and handed back.
    void ResizeWidth(int& width);
    void ResizeWidth(int&& width) { ResizeWidth(width); }
    void m_Show_Record_Count();
    void m_Update_Temporary_Listview();

    // ---- commands and events ----
    void cmdSearch_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    // The Auto Search command, as the menu item and the toolbar run it.
    void mnuOptionsAutoSearch_Click();
    void Toolbar_ButtonClick(const QString& key);
    void lvwResults_ColumnClick(int column);  // 1-based
    void lvwResults_MouseUp(std::int16_t Button, std::int16_t Shift, int x, int y);
    void lvwResults_GotFocus();
    void lvwResults_KeyUp(std::int16_t KeyCode, std::int16_t Shift);
    void lvwResults_LostFocus();
    void treResults_Expand(ui::Node& node);
    void treResults_NodeClick(ui::Node& node);
    void imgSplitter_MouseDown(int x, int y);
    void imgSplitter_MouseMove(int x, int y);
    void imgSplitter_MouseUp(int x, int y);

    // ---- controls ----
    QLabel& lblSearchCriteria() { return *lblSearchCriteria_; }
    ui::TextBox& txtSearch() { return *txtSearch_; }
    QPushButton& cmdSearch() { return *cmdSearch_; }
    QPushButton& cmdOK() { return *cmdOK_; }
    QPushButton& cmdCancel() { return *cmdCancel_; }
    ui::TreeView& treResults() { return *treResults_; }
    ui::TreeView& treTemp() { return *treTemp_; }
    ui::ListView& lvwResults() { return *lvwResults_; }
    ui::ListView& lvwTemp() { return *lvwTemp_; }
    ui::ToolBar& Toolbar() { return *Toolbar_; }
    ui::StatusBar& StatusBar() { return *StatusBar_; }
    ui::Animation& Animation() { return *Animation_; }
    ui::Menus& Menus() { return *menus_; }
    QWidget& imgSplitter() { return *imgSplitter_; }
    QWidget& picSplitter() { return *picSplitter_; }
    QWidget& picPanelLeft() { return *picPanelLeft_; }
    QWidget& picPanelTopRight() { return *picPanelTopRight_; }
    const ui::ImageList& ilsIcons() const { return ilsIcons_; }

    // The animation's file: "FindFile.gif" beside the program.
    static QString Animation_File();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_Resize() override;

private:
    void Build_Controls();
    void Build_Menus();
    void Menu_Click(const QString& name);
    void m_Setup_Search_Type();
    void m_Setup_AutoSearch();
    void m_Apply_AutoSearch();
    void m_Choose_Record();
    void m_Clear_Results();
    void m_Search();
    void m_Restore_After_Search();
    void m_Switch_Tree();
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void picPanelLeft_Resize();
    void picPanelTopRight_Resize();
    void Place(QWidget& control, const Twips_Box& box);

    // frmSearch_Lists.cpp
    template <class Fill_Rows>
    void m_Fill_List(bool clear, Fill_Rows&& fill);
    void M_Populate_List_With_Clients();
    void M_Populate_List_With_Projects(long client_id);
    void M_Populate_List_With_Phases(long project_id);
    void M_Populate_List_With_GlobalPhases();
    void M_Populate_List_With_Tasks(long phase_id);
    void M_Populate_List_With_GlobalTasks();
    void M_Populate_List_With_Resources();
    void M_Populate_List_With_ResourceGroups();
    void M_Populate_List_With_Users();
    // Loaders sort inside their one model reset, so each sorts once.
    void m_Sort_Fresh_List();
    void m_Sort_By_Column(int column);

    // frmSearch_Tree.cpp
    void m_Load_Clients();
    void m_Load_Client_Projects(ui::Node& node);
    void m_Load_Project_Phases(ui::Node& node);
    void M_Load_Global_Phase_Node();
    void M_Load_Global_Task_Node();
    void m_Add_Dummy_Node(ui::Node& node);

    // Tagged text: a tag built from items in order, and an id read back
    // (the item's numeric value, 0 when it is absent).  The values are
    // viewed only while the tag is made.
    QString Tag_Of(std::initializer_list<std::pair<const char*, std::string_view>> items) const;
    // The same tag as UTF-8, written into `tag` (a fill keeps one string
    // for all its rows' tags).
    std::string_view Tag_Utf8(std::initializer_list<std::pair<const char*, std::string_view>> items,
                              std::string& tag) const;
    long Tag_Id(const QString& tag, const char* key) const;
    std::string Tag_Text(const QString& tag, const char* key) const;
    std::string Search_Text() const;

    clsFindComponent& Finder() const;
    clsSystemManager& System_Manager() const;

    Client_Session& session_;

    int m_intSearchType = 0;
    bool m_blnActiveOnly = false;
    bool m_blnFilterByPermissions = false;
    int m_intPermissionType = 0;
    long m_lngID = 0;
    long m_lngClientId = 0;
    long m_lngProjectID = 0;
    long m_lngPhaseId = 0;
    bool m_blnShowGlobalPhases = false;
    bool m_blnMaintenanceMode = false;
    long m_lngUserResourceSearchUserId = 0;
    int ID_Int() const { return static_cast<int>(m_lngID); }
    void ID_Int(int v) { m_lngID = v; }
    int ClientId_Int() const { return static_cast<int>(m_lngClientId); }
    void ClientId_Int(int v) { m_lngClientId = v; }
    int ProjectID_Int() const { return static_cast<int>(m_lngProjectID); }
    void ProjectID_Int(int v) { m_lngProjectID = v; }
    int PhaseId_Int() const { return static_cast<int>(m_lngPhaseId); }
    void PhaseId_Int(int v) { m_lngPhaseId = v; }
    int UserResourceSearchUserId_Int() const { return static_cast<int>(m_lngUserResourceSearchUserId); }
    void UserResourceSearchUserId_Int(int v) { m_lngUserResourceSearchUserId = v; }

    std::shared_ptr<clsClient> m_objFound_Client;
    std::shared_ptr<clsProject> m_objFound_Project;
    std::shared_ptr<clsPhase> m_objFound_Phase;
    std::shared_ptr<clsTask> m_objFound_Task;
    std::shared_ptr<clsResource> m_objFound_Resource;
    std::shared_ptr<clsResourceGroup> m_objFound_ResourceGroup;
    std::shared_ptr<clsUser> m_objFound_User;

    bool m_blnTreeMode = false;
    bool m_blnListFrozen = false;
    bool m_blnTreeFrozen = false;
    bool m_blnSplitterMoving = false;
    int m_sngLeftWidth = 0;  // the left panel's width, kept between TreeMode calls
    Boxes boxes_;

    std::unique_ptr<TagTools> m_objTagTools;
    mutable std::string m_Tag_Room;  // Tag_Of's room, reused tag after tag
    ui::ImageList ilsIcons_;

    QWidget* picHeader_ = nullptr;
    QLabel* lblSearchCriteria_ = nullptr;
    ui::TextBox* txtSearch_ = nullptr;
    QPushButton* cmdSearch_ = nullptr;
    QWidget* picPanelLeft_ = nullptr;
    QWidget* picPanelTopRight_ = nullptr;
    ui::TreeView* treResults_ = nullptr;
    ui::TreeView* treTemp_ = nullptr;
    ui::ListView* lvwResults_ = nullptr;
    ui::ListView* lvwTemp_ = nullptr;
    QWidget* imgSplitter_ = nullptr;
    QWidget* picSplitter_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    ui::ToolBar* Toolbar_ = nullptr;
    ui::StatusBar* StatusBar_ = nullptr;
    ui::Animation* Animation_ = nullptr;
    ui::Menus* menus_ = nullptr;
};
