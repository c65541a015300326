// frmSelect: the billing module's pick list with a name filter.  Of its
// five selection types only clients (1) have a search; gSelect_Object sets
// the type (which loads the window and runs the first search), shows it
// modally and reads the selection.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Form.h"

class QLabel;
class QPushButton;

namespace ui {
class ListView;
class StatusBar;
class TextBox;
}  // namespace ui

namespace QX_Billing {

class frmSelect : public ui::Form {
    Q_OBJECT

public:
    static constexpr std::int32_t kClient = 1;

    explicit frmSelect(QWidget* parent = nullptr);

    // The selected item's key without its "K", as a number; 0 for none.
    std::int32_t SelectionID() const;
    std::string SelectionName() const;
    void StatusText(const std::string& text);
    void m_Refresh();
    void m_Setup();
    void SelectType(std::int32_t value);
    // True unless the user confirmed a selection.
    bool UserCanceled() const { return m_blnUserCanceled; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void cmdOK_Click();

    QLabel* lblFilter_;
    ui::TextBox* txtFilter_;
    QPushButton* cmdRefresh_;
    ui::ListView* lvwItems_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    ui::StatusBar* stbStatus_;

    std::int32_t m_lngSelectType = 0;
    std::string m_strSelectWord;
    bool m_blnUserCanceled = true;
};

}  // namespace QX_Billing
