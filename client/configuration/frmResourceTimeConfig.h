// frmResourceTimeConfig, "Resource Time Configuration": the working-time
// rules of one resource chosen among the user's own, edited in the period
// editor and written back whole, with their audit events, in one
// transaction at OK.
#pragma once

#include <functional>
#include <memory>

#include "ui/Form.h"

class Client_Session;
class Period_Editor;
class QPushButton;
class clsResource;

namespace ui {
class Frame;
class TextBox;
}  // namespace ui

class frmResourceTimeConfig : public ui::Form {
    Q_OBJECT

public:
    // How the window picks the resource: the search window by default, a
    // test's answer in tests.
    using Resource_Finder = std::function<std::shared_ptr<clsResource>(bool active_only, long user_id)>;

    explicit frmResourceTimeConfig(Client_Session& session, QWidget* parent = nullptr);
    ~frmResourceTimeConfig() override;

    void Set_Finder(Resource_Finder finder) { finder_ = std::move(finder); }

    bool DataChanged() const { return data_changed_; }
    bool ReadOnlyMode() const { return read_only_; }
    long ResourceID() const { return m_lngResourceID; }
    Period_Editor& Editor() const { return *editor_; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void DataChanged(bool changed);
    void ReadOnlyMode(bool read_only);
    void Loading(bool loading);
    void m_Set_Edit_State(bool blnEnabled);
    void cmdSearch_Click();
    void cmdOK_Click();
    bool Save_Settings();
    bool m_Check_Save_Changes();

    Client_Session& session_;
    Resource_Finder finder_;
    long m_lngResourceID = 0;
    bool m_blnLoading = false;
    bool data_changed_ = false;
    bool read_only_ = false;

    ui::Frame* fraTime_;
    ui::TextBox* txtResourceName_;
    QPushButton* cmdSearch_;
    Period_Editor* editor_;
    QPushButton *cmdOK_, *cmdCancel_;
};
