// frmInstaller, the launcher's progress window: a clock picture and one
// status line, captioned with the application being updated.  It is made
// at start-up and shown, modeless, only once a command changes something.
#pragma once

#include <QString>

#include "ui/Form.h"

class QLabel;

class frmInstaller : public ui::Form {
    Q_OBJECT

public:
    explicit frmInstaller(QWidget* parent = nullptr);

    QString ApplicationName() const { return application_name_; }
    // Also captions the window: the name and " Installer".
    void ApplicationName(const QString& name);
    void Status(const QString& text);
    QString Status() const;

signals:
    // Each status as it is set, before the window next paints.
    void StatusChanged(const QString& text);

protected:
    void Form_Activate() override;

private:
    QLabel* picClock = nullptr;
    QLabel* lblStatus = nullptr;
    QString application_name_;
    QString status_;
    bool activated_ = false;
};
