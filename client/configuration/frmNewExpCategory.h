// frmNewExpCategory: asks for the name of a new expense category and the
// group it goes into, checked against the categories the expense
// categories window shows under that group.  It creates nothing.
#pragma once

#include <QString>

#include "Expense_Name_Dialog.h"
#include "ui/ImageList.h"

namespace ui {
class ImageCombo;
}

class frmNewExpCategory : public Expense_Name_Dialog {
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
    void cmdOK_Click() override;
    void cmdCancel_Click() override { category_name_.clear(); }

private:
    QString selected_group_, category_name_;
    ui::ImageList imlList_;
    ui::ImageCombo* imgcboGroup_;
};
