// The one core of the two approval windows: the selection filters, the
// level buttons with their menu mirror, the list and its reload, the reject
// notes, Approve and Reject with the re-selection after them, the e-mail
// session rule and the read-only state.  Each window supplies its columns,
// its rows, its batch and its notices, and states its few differences as
// Settings; everything else is written once, here.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "ui/Form.h"
#include "vb/Date.h"
#include "vb/Variant.h"

class Client_Session;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class clsResource;

namespace ui {
class CheckBox;
class ComboBox;
class DTPicker;
class ImageList;
class ListItem;
class ListItems;
class ListView;
class Menus;
class MultiLine_TextBox;
class TextBox;
class ToolBar;
}  // namespace ui

class Signoff_Window : public ui::Form {
    Q_OBJECT

public:
    // What sets one approval window apart from the other.
    struct Settings {
        const char* form_name;           // also the form permission name
        const char* caption;
        int width_twips;
        int height_twips;
        const char* list_name;
        const char* list_frame_name;
        const char* list_frame_caption;
        const char* notes_frame_name;
        const char* notes_frame_caption;
        const char* notes_tip;
        int notes_max_length;
        const char* dates_label_name;
        const char* resource_tip;
        const char* close_name;
        const char* approve_tip;
        const char* reject_tip;
        const char* level_noun;          // "Timesheets": "Show Signoff 1 Timesheets"
        const char* reject_one;          // the question for one selected row
        const char* reject_many;
        bool permission_before_setup;    // the read-only step before Setup_Form
        bool enter_guard;                // key preview, the Enter-in-notes guard, Approve as default
        bool has_view;                   // cmdView and the double click
        bool to_day_included;            // the To day itself is the last day listed
        bool one_sort_order;             // one order for the whole list, else one per column
        int date_column;                 // 1-based; with one_sort_order it sorts by date_sort_column
        int date_sort_column;
        int width_rule_column;           // narrowed when the list holds more than 15 rows
        bool shrink_without_email;       // the window closes up when the notes frame hides
    };
    using Resource_Finder = std::function<std::shared_ptr<clsResource>()>;

    ~Signoff_Window() override;

    // Reloads the list; false when refused (during set-up) or failed.
    bool Refresh_ListView();

    // The resource search behind cmdResourceSearch (the search window
    // unless a test sets its own).
    void Finder(Resource_Finder finder) { finder_ = std::move(finder); }

    // ---- controls, by their names ----
    ui::CheckBox& chkResourceFilter() { return *chkResourceFilter_; }
    ui::TextBox& txtResource() { return *txtResource_; }
    QPushButton& cmdResourceSearch() { return *cmdResourceSearch_; }
    ui::ComboBox& cboDateFilter() { return *cboDateFilter_; }
    ui::DTPicker& dtpFilterDateFrom() { return *dtpFilterDateFrom_; }
    ui::DTPicker& dtpFilterDateTo() { return *dtpFilterDateTo_; }
    ui::ToolBar& tlbToolbar() { return *tlbToolbar_; }
    ui::Menus& Menus() { return *menus_; }
    ui::ListView& List() { return *list_; }
    QGroupBox& List_Frame() { return *list_frame_; }
    QGroupBox& Notes_Frame() { return *notes_frame_; }
    ui::MultiLine_TextBox& txtRejectNotes() { return *txtRejectNotes_; }
    QPushButton& cmdApprove() { return *cmdApprove_; }
    QPushButton& cmdReject() { return *cmdReject_; }
    QPushButton& Close_Button() { return *close_button_; }

    // The notes typed for a listed row, by its key ("" when none).
    QString Notes_Of(const ui::ListItem& row) const;

protected:
    Signoff_Window(Client_Session& session, const Settings& settings, QWidget* parent = nullptr);

    // Builds the controls; the derived window's constructor calls it, so
    // that Add_Columns and Add_Below_List are its own.
    void Build();

    virtual void Add_Columns(ui::ListView& list) = 0;
    // Room under the list inside its frame (the totals).
    virtual void Add_Below_List(QGroupBox& /*frame*/, QVBoxLayout& /*layout*/) {}
    // Adds one row per waiting item; from and to are both Empty without a
    // date range.  Returns the number of rows.
    virtual int Fill_List(ui::ListItems& items, long resource, const std::array<bool, 4>& levels,
                          const vb::Variant& from, const vb::Variant& to) = 0;
    virtual void After_Load() {}
    // Hands the rows to the services as one batch and returns one notice
    // sender per item, in batch order.  A refusal is raised.
    virtual std::vector<std::function<void()>> Save_Batch(bool approve,
                                                          const std::vector<const ui::ListItem*>& rows) = 0;
    // True for the services' refusal of a stale or foreign batch.
    virtual bool Refused(long number) const = 0;
    virtual void View_Row(const ui::ListItem& /*row*/) {}

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyPress(std::int16_t& KeyAscii) override;

    bool Read_Only() const { return m_blnReadOnly; }
    void Read_Only(bool on);
    std::string Place(const char* procedure) const;

    Client_Session& session_;
    const Settings settings_;
    QPushButton* cmdView_ = nullptr;

private:
    enum class Save_Result { Done, Refused, Failed };

    void Setup_Form();
    void Apply_Permission();
    void Set_Date_Defaults();
    void Date_Filter_Change();
    void Date_Changed(bool from);
    void Load_List(long resource, const std::array<bool, 4>& levels, bool range, vb::Date from, vb::Date to);
    void Dis_Enable_Reason_Text(bool enable);
    void Show_Notes(const ui::ListItem* row);
    void chkResourceFilter_Click();
    void cmdResourceSearch_Click();
    void txtResource_Change();
    void txtRejectNotes_Change();
    void List_Click();
    void List_MouseUp();
    void List_ColumnClick(int column);
    void tlbToolbar_ButtonClick(const QString& key);
    void Menu_Click(const QString& name);
    void cmdApprove_Click();
    void cmdReject_Click();
    void cmdView_Click();
    void Act(bool approve);
    Save_Result Save_Changes(bool approve);
    void Send_Notices(const std::vector<std::function<void()>>& senders);
    void Reselect(int index);
    void Restore(const std::vector<QString>& selected, const QString& current,
                 const std::map<QString, QString>& notes);
    std::vector<ui::ListItem*> Selected_Rows() const;

    Resource_Finder finder_;
    bool m_blnSettingUp = false;
    bool m_blnReadOnly = false;
    bool m_blnEnterInNotes = false;
    bool showing_notes_ = false;     // the box is being filled by code, not typed into
    std::string m_strResourceFilterID = "-1";
    std::shared_ptr<clsResource> m_objResource;
    // Typed notes by the row's key, so a re-sort cannot move them to
    // another row.
    std::map<QString, QString> notes_;
    std::array<int, 32> m_intSortOrder{};   // per column, when each keeps its own

    std::unique_ptr<ui::ImageList> ilsToolbar_;
    std::unique_ptr<ui::ImageList> ilsHeaders_;
    ui::Menus* menus_ = nullptr;
    ui::ToolBar* tlbToolbar_ = nullptr;
    ui::CheckBox* chkResourceFilter_ = nullptr;
    ui::TextBox* txtResource_ = nullptr;
    QPushButton* cmdResourceSearch_ = nullptr;
    ui::ComboBox* cboDateFilter_ = nullptr;
    ui::DTPicker* dtpFilterDateFrom_ = nullptr;
    ui::DTPicker* dtpFilterDateTo_ = nullptr;
    QGroupBox* list_frame_ = nullptr;
    ui::ListView* list_ = nullptr;
    QGroupBox* notes_frame_ = nullptr;
    ui::MultiLine_TextBox* txtRejectNotes_ = nullptr;
    QPushButton* cmdApprove_ = nullptr;
    QPushButton* cmdReject_ = nullptr;
    QPushButton* close_button_ = nullptr;
};
