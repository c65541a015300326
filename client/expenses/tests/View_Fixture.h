// The claim list's tests: the window over the expense fixture, opened as
// the main window opens it (or with presets set by name), and a user's
// ways of choosing rows.
#pragma once

#include <memory>
#include <string>

#include "Expense_Window_Fixture.h"
#include "Expenses_Windows.h"
#include "Window_Catalog.h"
#include "frmViewExpenses.h"
#include "modGeneral.h"
#include <QPushButton>
#include "ui/Menus.h"
#include "ui/ToolBar.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"

namespace expense_window_test {

class View_Test : public Expense_Window_Test {
protected:
    void TearDown() override {
        if (window_ && window_->Loaded()) window_->Unload();
        window_.reset();
        Window_Catalog::Clear();
        Expense_Window_Test::TearDown();
    }
    frmViewExpenses& Open() {
        Expenses_Windows::Register();
        std::unique_ptr<ui::Form> form = Window_Catalog::Create("frmViewExpenses", client_);
        window_.reset(static_cast<frmViewExpenses*>(form.release()));
        return *window_;
    }
    frmViewExpenses& Load() {
        if (!window_) Open();
        window_->Load();
        return *window_;
    }
    ui::ListItems& Items() { return window_->lvwExpenses().ListItems(); }
    // Each listed claim as "id:status", in list order.
    std::string Listed() {
        std::string text;
        for (int i = 1; i <= Items().Count(); ++i) {
            const ui::ListItem& item = Items().Item(i);
            text += (text.empty() ? "" : " ") + modGeneral::Get_ExpenseID(item.Key().toStdString()) + ":" +
                    item.SubItems(frmViewExpenses::colStatus - 1).toStdString();
        }
        return text;
    }
    // Selects the rows of those claims, the last one focused, as clicks would.
    void Select(std::initializer_list<long> ids) {
        for (int i = 1; i <= Items().Count(); ++i) Items().Item(i).Selected(false);
        for (long id : ids)
            for (int i = 1; i <= Items().Count(); ++i)
                if (modGeneral::Get_ExpenseID(Items().Item(i).Key().toStdString()) == std::to_string(id))
                    window_->lvwExpenses().SelectedItem(&Items().Item(i));
        window_->Set_Buttons();
    }

    std::unique_ptr<frmViewExpenses> window_;
};

}  // namespace expense_window_test
