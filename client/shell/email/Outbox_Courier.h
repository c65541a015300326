// Delivers the notices that wait in the mail outbox: once when the client
// starts and then on a timer while it runs, on a thread of its own so that
// a slow server never holds up the user.  It tells the user, through the
// text callback (the main window's status bar), how many notices were sent
// and how many still wait.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include <QObject>
#include <QString>

#include "mail/Outbox_Delivery.h"

class QThread;
class QTimer;

class Outbox_Courier : public QObject {
    Q_OBJECT

public:
    using Show = std::function<void(const QString&)>;
    // Starts the first run at once; later runs every `interval_ms`.
    Outbox_Courier(QObject* parent, Show show, int interval_ms = 5 * 60 * 1000);
    ~Outbox_Courier() override;  // waits for a run in progress

    // One run now, unless one is in progress.  The machine's mail settings
    // are read here, on the caller's thread; without a server the waiting
    // notices are only counted.
    void Run_Now();

    // What the user is told after a run ("" when nothing waits or went).
    static QString Text_Of(const mail::Outbox_Report& report, bool server_set);

signals:
    void Delivered();

private:
    void Finished();

    Show show_;
    QTimer* timer_ = nullptr;
    QThread* worker_ = nullptr;
    std::mutex mutex_;
    mail::Outbox_Report report_;  // the last run's, under mutex_
    bool server_set_ = false;
};
