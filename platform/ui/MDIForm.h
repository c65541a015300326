// VB's MDI form on Qt: a main window whose centre is a QMdiArea holding the
// child forms, with the form's caption, twips geometry, WindowState and
// its Load / QueryUnload / Unload events.  Closing it first offers every
// child its QueryUnload (vbFormMDIForm), then unloads the children, then
// itself.
#pragma once

#include <vector>

#include <QMainWindow>
#include <QString>

#include "Forms.h"
#include "Twips_Geometry.h"

class QMdiArea;
class QMdiSubWindow;

namespace ui {

class Form;

inline constexpr int vbNormal = 0;
inline constexpr int vbMinimized = 1;
inline constexpr int vbMaximized = 2;

class MDIForm : public QMainWindow, public Loaded_Form, public Twips_Geometry<MDIForm> {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE Caption)

public:
    explicit MDIForm(QWidget* parent = nullptr);
    ~MDIForm() override;

    QString Form_Name() const override { return objectName(); }
    QWidget* Window() override { return this; }

    QString Caption() const { return windowTitle(); }
    void Caption(const QString& text) { setWindowTitle(text); }

    // Left, Top, Width and Height as for Form (Twips_Geometry).
    // vbNormal, vbMinimized or vbMaximized.
    int WindowState() const;
    void WindowState(int state);

    void Load();
    bool Loaded() const { return loaded_; }
    bool Unload() override;
    bool Unloading() const { return unloading_; }

    QMdiArea& Mdi_Area() { return *area_; }
    // Shows a form as a child of this frame (modeless), loading it first, at
    // the size and place its load gave it, inside the frame's visible area.
    void Add_Child(Form& child);
    std::vector<Form*> Children() const;
    Form* Active_Child() const;

protected:
    virtual void Form_Load() {}
    virtual void Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) {}
    virtual void Form_Unload(int& /*Cancel*/) {}
    virtual void Form_Resize() {}

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool Run_Unload(int unload_mode);
    void Keep_In_View(QMdiSubWindow& sub);

    QMdiArea* area_;
    bool loaded_ = false;
    bool loading_ = false;
    bool unloading_ = false;
};

}  // namespace ui
