// frmLookups, "List Maintenance - <field>": the pick list of one list-type
// custom field, edited in place in gcolLookupLists and written with
// colLookupItems.SaveDB.  The main window reloads the global lists when it
// closes, which drops anything left unsaved.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/Form.h"

class Client_Session;
class QPushButton;
class clsLookupList;

namespace ui {
class FlexGrid;
class Frame;
}  // namespace ui

class frmLookups : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(bool HideCodeCol READ HideCodeCol WRITE HideCodeCol)
    Q_PROPERTY(QString ListID READ ListID WRITE ListID)

public:
    explicit frmLookups(Client_Session& session, QWidget* parent = nullptr);
    ~frmLookups() override;

    bool HideCodeCol() const { return hide_code_col_; }
    void HideCodeCol(bool hide);
    QString ListID() const { return QString::fromStdString(m_strListID); }
    void ListID(const QString& id);
    bool ChangesPending() const;
    void ChangesPending(bool pending);

protected:
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void m_Refresh();
    bool m_Save_Changes();
    bool m_Validate_Row(int row);
    void Refuse(int row, int col, const char* message);
    void cmdEditListAdd_Click();
    void cmdOK_Click();
    void vflxLists_Change();
    void vflxLists_BeforeColUpdate(int ColIndex, const QString& OldValue, std::int16_t& Cancel);
    void vflxLists_AfterColUpdate(int ColIndex);

    Client_Session& session_;
    std::string m_strListID;
    std::shared_ptr<clsLookupList> m_objList;
    bool m_blnLoading = false;
    bool hide_code_col_ = false;

    ui::Frame* fraEditList_;
    ui::FlexGrid* vflxLists_;
    QPushButton *cmdEditListAdd_, *cmdOK_, *cmdCancel_, *cmdApply_;
};
