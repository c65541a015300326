// The common dialog control, for what the client uses of it: the printer
// set-up dialog (ShowPrinter) with VB's Flags.  A desktop without printers
// still gets the dialog (printing to a file); nothing is raised for it.
#pragma once

#include <memory>

#include <QObject>

class QPrinter;

namespace ui {

inline constexpr long cdlPDPrintSetup = 64;

class CommonDialog : public QObject {
    Q_OBJECT

public:
    explicit CommonDialog(QObject* parent = nullptr);
    ~CommonDialog() override;

    long Flags() const { return flags_; }
    void Flags(long flags) { flags_ = flags; }

    // Shows the printer dialog over `parent`; true when the user accepted.
    bool ShowPrinter(QWidget* parent = nullptr);
    // The printer the client prints on, as last set up.
    QPrinter& Printer();

private:
    long flags_ = 0;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace ui
