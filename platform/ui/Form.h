// A VB form on Qt: a dialog with a caption, a position and size in twips,
// the Load / Activate / QueryUnload / Unload events as virtual members, and
// VB's ways of showing it (modal until hidden or unloaded, or modeless).
// Unloading runs the events and hides the window; the object lives on until
// its owner releases it, so a caller can still read its results.
//
// KeyPreview gives the form's KeyDown, KeyPress and KeyUp every key of its
// controls first; the form raises its controls' Validate events
// (Validation.h) when the focus moves between them; an optional menu bar
// sits above the client area, which ScaleHeight, Place and layouts use.
#pragma once

#include <cstdint>

#include <QDialog>
#include <QPointer>
#include <QString>

#include "Forms.h"
#include "Twips_Geometry.h"

class QAbstractButton;
class QFocusEvent;
class QKeyEvent;
class QMenuBar;

namespace ui {

// Why a window is unloading (QueryUnload's UnloadMode).
inline constexpr int vbFormControlMenu = 0;  // the user closed it
inline constexpr int vbFormCode = 1;         // Unload by code
inline constexpr int vbAppWindows = 2;
inline constexpr int vbAppTaskManager = 3;
inline constexpr int vbFormMDIForm = 4;  // its MDI frame is closing
inline constexpr int vbFormOwner = 5;

class Form : public QDialog, public Loaded_Form, public Twips_Geometry<Form> {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE Caption)

public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    QString Form_Name() const override { return objectName(); }
    QWidget* Window() override { return this; }

    QString Caption() const { return windowTitle(); }
    void Caption(const QString& text) { setWindowTitle(text); }

    // Left, Top, Width and Height (Twips_Geometry): the outer frame's place
    // and the inner area's size, in twips.
    void Move(int left, int top);
    void Move(int left, int top, int width, int height);
    // The client area (the inner area below the menu bar), in twips.
    int ScaleWidth() const;
    int ScaleHeight() const;

    // The menu bar, made on first use.  The client area starts below it:
    // Place and a layout set on the form keep clear of it.
    QMenuBar& Menu_Bar();
    bool Has_Menu_Bar() const { return menu_bar_ != nullptr; }
    // The menu bar's height in pixels (0 without one, or hidden).
    int Menu_Height() const;

    // The form's KeyDown, KeyPress and KeyUp see each key before the
    // control with the focus does, and may change or swallow it.
    bool KeyPreview() const { return key_preview_; }
    void KeyPreview(bool preview) { key_preview_ = preview; }

    // Raises the Validate event of the control that has the focus (a button
    // pressed by Enter takes no focus, so its handler asks here); false
    // when the control kept the focus.
    bool ValidateControls();

    // Runs Form_Load once and joins the Forms collection.
    void Load();
    bool Loaded() const { return loaded_; }

    // Shows the window and returns when it is hidden or unloaded.  Under a
    // Modal_Driver (tests) the driver acts as the user instead.
    void Show_Modal();
    void Show_Modeless();
    void Hide();
    bool Modal_Showing() const { return modal_; }

    bool Unload() override { return Run_Unload(vbFormCode); }
    // Unloads for another reason (the MDI frame closing: vbFormMDIForm).
    bool Unload_For(int unload_mode) { return Run_Unload(unload_mode); }

    // The button that Escape presses (VB's Cancel property).  Without one,
    // Escape does nothing: a form closes only through its own commands.
    void Cancel_Button(QAbstractButton* button) { cancel_button_ = button; }

    // Runs Form_Activate now unless it already ran for this activation; the
    // MDI frame calls it when a child becomes the active one.
    void Activated();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) {}
    virtual void Form_Unload(int& /*Cancel*/) {}
    virtual void Form_Resize() {}
    // With KeyPreview: KeyCode set to 0 keeps a key that types nothing
    // from the control (a typing key still reaches KeyPress); KeyAscii set
    // to 0 swallows the character, or to another code types that one.
    virtual void Form_KeyDown(std::int16_t& /*KeyCode*/, std::int16_t /*Shift*/) {}
    virtual void Form_KeyPress(std::int16_t& /*KeyAscii*/) {}
    virtual void Form_KeyUp(std::int16_t& /*KeyCode*/, std::int16_t /*Shift*/) {}

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    bool Run_Unload(int unload_mode);
    bool Owns(const QWidget* widget) const;
    void Place_Menu_Bar();
    // Form_Input.cpp: true when the event is to go no further.
    bool Preview_Key(QWidget& target, QKeyEvent& event);
    bool Preview_Key_Up(QWidget& target, QKeyEvent& event);
    bool Focus_Leaving(QWidget& control, const QFocusEvent& event);
    bool Validate_Move(QWidget& from, QWidget& to);
    void Keep_Focus(QWidget& control, QWidget& refused);

    bool loaded_ = false;
    bool loading_ = false;
    bool modal_ = false;
    bool unloading_ = false;
    QAbstractButton* cancel_button_ = nullptr;
    QMenuBar* menu_bar_ = nullptr;
    bool key_preview_ = false;
    bool retyping_ = false;                  // a key swapped by Form_KeyPress is on its way
    const QEvent* previewed_ = nullptr;      // seen on its way up from an unfocused control
    bool restoring_ = false;                 // putting the focus back after a Cancel
    QPointer<QWidget> refused_;              // the control the focus was refused to
    QPointer<QWidget> dropped_press_;        // got a refused click's press; its release goes too
    QPointer<QWidget> validated_;            // left after its Validate passed for this move
};

}  // namespace ui
