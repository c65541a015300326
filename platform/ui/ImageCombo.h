// The image combo: a drop-down list of ComboItems, each with a key, a text,
// a picture key and a tag; SelectedItem is the chosen one or none.  Keys
// follow the controls' rules (unique, not numeric).  Click follows the
// user's pick of an item and a change of the choice by code (Select);
// adding and removing items raise nothing (README.md).
#pragma once

#include <QComboBox>
#include <QString>

namespace ui {

class ImageList;
class Input_Lock;

class ImageCombo : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(bool Locked READ Locked WRITE Locked)

public:
    struct ComboItem {
        int Index = 0;  // 1-based
        QString Key;
        QString Text;
        QString Image;
        QString Tag;
    };

    explicit ImageCombo(QWidget* parent = nullptr);

    // Adds an item at `index` (1-based; 0 at the end) and returns its index.
    int Add(int index = 0, const QString& key = {}, const QString& text = {}, const QString& image = {});
    int Count() const { return count(); }
    ComboItem Item(int index) const;           // 35600 outside 1..Count
    ComboItem Item(const QString& key) const;  // 35601 when missing
    int Index_Of(const QString& key) const;    // 0 when missing
    void Tag(int index, const QString& tag);
    void Remove(int index);
    void Clear() { clear(); }

    // The chosen item's index (0: none), and choosing by index or key.
    int SelectedIndex() const { return currentIndex() + 1; }
    bool Has_Selection() const { return currentIndex() >= 0; }
    ComboItem SelectedItem() const;  // 91 when none is chosen
    void Select(int index);          // 0 chooses none
    void Select(const QString& key);

    QString Text() const { return currentText(); }

    bool Locked() const;
    void Locked(bool locked);
    void Set_Images(const ImageList* images) { images_ = images; }

    void showPopup() override;

signals:
    void Click();

private:
    void Choose(int at);

    Input_Lock* lock_;
    const ImageList* images_ = nullptr;
    bool quiet_ = false;
};

}  // namespace ui
