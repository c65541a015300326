// A VB form on Qt: a dialog with a caption, a position and size in twips,
// the Load / Activate / QueryUnload / Unload events as virtual members, and
// VB's ways of showing it (modal until hidden or unloaded, or modeless).
// Unloading runs the events and hides the window; the object lives on until
// its owner releases it, so a caller can still read its results.
#pragma once

#include <QDialog>
#include <QString>

#include "Forms.h"
#include "Twips_Geometry.h"

class QAbstractButton;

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
    // The inner area, in twips.
    int ScaleWidth() const;
    int ScaleHeight() const;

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

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    bool Run_Unload(int unload_mode);

    bool loaded_ = false;
    bool loading_ = false;
    bool modal_ = false;
    bool unloading_ = false;
    QAbstractButton* cancel_button_ = nullptr;
};

}  // namespace ui
