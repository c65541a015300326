// frmNewExpCategory: asks for the name of a new expense category and the
// group it goes into, checked against the categories the expense
// categories window shows under that group.  It creates nothing.
#pragma once

#include <QString>

#include "ui/Form.h"
#include "ui/ImageList.h"

class Client_Session;
class frmExpenseMaintenance;

namespace ui {
class ImageCombo;
class TextBox;
}  // namespace ui

class frmNewExpCategory : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString SelectedGroup READ SelectedGroup WRITE SelectedGroup)
    Q_PROPERTY(QString CategoryName READ CategoryName WRITE CategoryName)

public:
    frmNewExpCategory(Client_Session& session, const frmExpenseMaintenance& owner, QWidget* parent = nullptr);
    ~frmNewExpCategory() override;

    // Before the show the group to preset (or empty); after it the group
    // chosen, a stored id or the key of a group not yet saved.
    QString SelectedGroup() const { return selected_group_; }
    void SelectedGroup(const QString& group) { selected_group_ = group; }
    // The name taken, as typed; empty means cancelled.
    QString CategoryName() const { return category_name_; }
    void CategoryName(const QString& name) { category_name_ = name; }

protected:
    void Form_Load() override;

private:
    void cmdOK_Click();

    Client_Session& session_;
    const frmExpenseMaintenance& owner_;
    QString selected_group_, category_name_;
    ui::ImageList imlList_;
    ui::TextBox* txtName_;
    ui::ImageCombo* imgcboGroup_;
};
