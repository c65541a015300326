// What the chooser asks of the instant-report designer (frmQuickReports),
// which it makes through the window catalogue: take a profile, say whether
// it was saved, mark changes pending, and its name box.  The designer
// implements this interface.
#pragma once

#include <memory>

class clsQuickReport;

namespace ui {
class TextBox;
}

class QR_Designer {
public:
    virtual ~QR_Designer() = default;

    virtual void LoadReport(std::shared_ptr<clsQuickReport> report) = 0;
    // False when the profile was saved while the designer was open.
    virtual bool UserCanceled() const = 0;
    virtual void ChangesPending(bool pending) = 0;
    virtual ui::TextBox& txtQRName() = 0;

protected:
    QR_Designer() = default;
    QR_Designer(const QR_Designer&) = default;
    QR_Designer& operator=(const QR_Designer&) = default;
};
