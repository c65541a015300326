// VB's Forms collection: every window that is loaded (between its Load and
// its Unload), in the order loaded.  Close-down walks it to unload each one;
// windows look one another up in it by name.
#pragma once

#include <vector>

#include <QString>

class QWidget;

namespace ui {

// The part of a window that the Forms collection sees.  Form and MDIForm
// carry it; a window joins the collection when it loads and leaves when it
// unloads or is destroyed.
class Loaded_Form {
public:
    Loaded_Form(const Loaded_Form&) = delete;
    Loaded_Form& operator=(const Loaded_Form&) = delete;

    virtual QString Form_Name() const = 0;
    virtual QWidget* Window() = 0;
    // Unload by code; false when the window refused (its QueryUnload or
    // Unload cancelled).
    virtual bool Unload() = 0;

    // A snapshot, oldest first, so callers may unload while walking it.
    static std::vector<Loaded_Form*> All();
    // The first loaded window of that name (objectName), or none.
    static Loaded_Form* Find(const QString& name);

protected:
    Loaded_Form() = default;
    virtual ~Loaded_Form();
    void Join();   // on load
    void Leave();  // on unload
};

}  // namespace ui
