// The combo box over QComboBox's own item model.  Qt reports a pick by the
// user as `activated` and a keystroke in the text part as `textEdited`;
// both are the user's alone, so code's changes raise their events here,
// where the desktop raised them.
#include "ComboBox.h"

#include <algorithm>

#include <QLineEdit>
#include <QStandardItemModel>

#include "Control_Errors.h"
#include "Control_Events.h"
#include "Input_Lock.h"

namespace ui {

ComboBox::ComboBox(QWidget* parent, int style)
    : QComboBox(parent), model_(new QStandardItemModel(this)), items_(*model_, *this), lock_(new Input_Lock(*this)) {
    setModel(model_);
    Hand_On_Events(*new Control_Events(*this), *this);
    Style(style);
    connect(this, &QComboBox::activated, this, [this] {
        if (!quiet_) emit Click();
    });
}

void ComboBox::Style(int style) {
    const QString text = currentText();
    style_ = std::clamp(style, vbComboDropdown, vbComboDropdownList);
    quiet_ = true;
    setEditable(style_ != vbComboDropdownList);
    if (QLineEdit* edit = lineEdit()) {
        setCompleter(nullptr);  // the desktop's combo did not complete typing
        setInsertPolicy(QComboBox::NoInsert);
        edit->setText(text);
        connect(edit, &QLineEdit::textEdited, this, &ComboBox::Change, Qt::UniqueConnection);
    }
    quiet_ = false;
}

int ComboBox::AddItem(const QString& item, int index) {
    const int before = currentIndex();
    const QString text = currentText();
    quiet_ = true;
    const int at = items_.AddItem(item, index);
    // Qt chooses the first entry of an empty list; the desktop chose none.
    Choose_Quietly(before < 0 ? -1 : (at <= before ? before + 1 : before));
    if (isEditable()) lineEdit()->setText(text);
    quiet_ = false;
    return at;
}

void ComboBox::RemoveItem(int index) {
    const QString text = currentText();
    quiet_ = true;
    const bool chosen = index == currentIndex();
    items_.RemoveItem(index);
    if (chosen) Choose_Quietly(-1);
    if (isEditable()) lineEdit()->setText(chosen ? QString() : text);
    quiet_ = false;
}

void ComboBox::Clear() {
    quiet_ = true;
    items_.Clear();
    Choose_Quietly(-1);
    quiet_ = false;
}

void ComboBox::Sorted(bool sorted) {
    const QString chosen = currentIndex() >= 0 ? itemText(currentIndex()) : QString();
    const QString text = currentText();
    quiet_ = true;
    items_.Sorted(sorted);
    if (!chosen.isNull()) Choose_Quietly(findText(chosen, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    if (isEditable()) lineEdit()->setText(text);
    quiet_ = false;
}

void ComboBox::Choose_Quietly(int index) {
    const bool was = quiet_;
    quiet_ = true;
    setCurrentIndex(index);
    quiet_ = was;
}

int ComboBox::ListIndex() const {
    const int index = currentIndex();
    if (index >= 0 && isEditable() && itemText(index) != currentText()) return -1;
    return index;
}

void ComboBox::ListIndex(int index) {
    items_.Check_ListIndex(index);
    if (index == ListIndex()) return;
    Choose_Quietly(index);
    // A combo with a text part shows the entry chosen (no Change).
    if (isEditable() && index >= 0) lineEdit()->setText(itemText(index));
    emit Click();
}

void ComboBox::Text(const QString& value) {
    if (!isEditable()) {
        const int index = items_.Find_Exact(value);
        if (index < 0) Raise_Control_Error(kErrTextReadOnly, objectName().toStdString());
        ListIndex(index);
        return;
    }
    if (value == currentText()) return;
    lineEdit()->setText(value);
    emit Change();
}

bool ComboBox::Locked() const { return lock_->Locked(); }

void ComboBox::Locked(bool locked) {
    lock_->Locked(locked);
    if (isEditable()) lineEdit()->setReadOnly(locked);
}

void ComboBox::showPopup() {
    if (Locked()) return;
    emit DropDown();
    QComboBox::showPopup();
}

ComboBox::~ComboBox() { Control_Events::Release(*this); }

}  // namespace ui
