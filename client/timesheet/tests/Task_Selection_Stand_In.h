// The entry dialog as the favourites window sees it: the properties of its
// pick-only add mode, the choice a test gives it, and what the caller set
// while it was shown.
#pragma once

#include <QString>

#include "ui/Form.h"

namespace ts_test {

class Task_Selection_Stand_In : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(int Load_Mode MEMBER load_mode)
    Q_PROPERTY(bool CancelAddToTimesheet MEMBER cancel_add)
    Q_PROPERTY(bool UserCanceled MEMBER user_canceled)
    Q_PROPERTY(bool All_Elements_Defined MEMBER all_defined)
    Q_PROPERTY(long ClientId MEMBER client_id)
    Q_PROPERTY(long ProjectID MEMBER project_id)
    Q_PROPERTY(long PhaseId MEMBER phase_id)
    Q_PROPERTY(long TaskID MEMBER task_id)
    Q_PROPERTY(QString ClientName MEMBER client_name)
    Q_PROPERTY(QString ProjectName MEMBER project_name)
    Q_PROPERTY(QString PhaseName MEMBER phase_name)
    Q_PROPERTY(QString TaskName MEMBER task_name)
    Q_PROPERTY(bool UnloadForm MEMBER unload_form)

public:
    Task_Selection_Stand_In() { setObjectName(QStringLiteral("frmTaskSelection")); }
    // What the caller left set when it released the dialog.
    ~Task_Selection_Stand_In() override {
        if (cancel_add_at_release) *cancel_add_at_release = cancel_add;
    }

    int load_mode = 0;
    bool cancel_add = false;
    bool user_canceled = true;
    bool all_defined = false;
    long client_id = 0, project_id = 0, phase_id = 0, task_id = 0;
    QString client_name, project_name, phase_name, task_name;
    bool unload_form = false;
    bool* cancel_add_at_release = nullptr;
};

}  // namespace ts_test
