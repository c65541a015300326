// frmCodeSearch: the modal pick of one charge, cost or nominal code from a
// filtered list.  Callers reach it through the window catalogue by its
// properties and its txtCode box, and read the choice back after the show.
#pragma once

#include <array>

#include <QString>

#include "ui/Form.h"
#include "ui/ImageList.h"

class Client_Session;
class QPushButton;

namespace ui {
class ListView;
class TextBox;
}  // namespace ui

class frmCodeSearch : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(int SearchType READ SearchType WRITE SearchType)
    Q_PROPERTY(bool UserCanceled READ UserCanceled WRITE UserCanceled)
    Q_PROPERTY(QString Code READ Code WRITE Code)
    Q_PROPERTY(QString Description READ Description WRITE Description)
    Q_PROPERTY(QString ID READ ID WRITE ID)

public:
    explicit frmCodeSearch(Client_Session& session, QWidget* parent = nullptr);
    ~frmCodeSearch() override;

    int SearchType() const { return search_type_; }
    void SearchType(int type);
    bool UserCanceled() const { return user_canceled_; }
    void UserCanceled(bool value) { user_canceled_ = value; }
    QString Code() const { return code_; }
    void Code(const QString& value) { code_ = value; }
    QString Description() const { return description_; }
    void Description(const QString& value) { description_ = value; }
    void m_Do_Search();
    QString ID() const { return id_; }
    void ID(const QString& value) { id_ = value; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void hideEvent(QHideEvent* event) override;

private:
    void cmdOK_Click();
    void lvwCodes_ColumnClick(int column);

    Client_Session& session_;
    int search_type_ = 0;
    bool user_canceled_ = true;
    QString code_, description_, id_;
    std::array<int, 2> sort_orders_{};  // per column: 0 ascending, 1 descending
    int sorted_column_ = 1;
    bool keep_pattern_selection_ = false;
    bool activated_ = false;  // the activation's search ran for this showing

    ui::ImageList ilsIcons_;
    ui::TextBox *txtCode_, *txtDescription_;
    ui::ListView* lvwCodes_;
    QPushButton *cmdSearch_, *cmdOK_, *cmdCancel_;
};
