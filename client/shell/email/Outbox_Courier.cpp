// The courier reads the settings on the UI thread (the registry layer is
// the UI thread's) and hands only the settings to its worker.
#include "Outbox_Courier.h"

#include <QThread>
#include <QTimer>
#include <iostream>

#include "mail/Mail_Settings.h"
#include "vb/Error.h"

// Runs one delivery at a time on a worker thread and reports on the courier's own thread. The
// constructor and the timer call Run_Now, which starts the worker; the worker stores its report
// under mutex_, and its finished signal leads to Finished, which frees the worker and passes on
// the line from Text_Of. A non-null worker_ marks a run in progress.
Outbox_Courier::Outbox_Courier(QObject* parent, Show show, int interval_ms)
    : QObject(parent), show_(std::move(show)), timer_(new QTimer(this)) {
    timer_->setInterval(interval_ms);
    connect(timer_, &QTimer::timeout, this, &Outbox_Courier::Run_Now);
    timer_->start();
    Run_Now();
}

Outbox_Courier::~Outbox_Courier() {
    if (worker_) {
        // The worker writes to report_ and mutex_, so they must outlive it.
        worker_->wait();
        delete worker_;
    }
}

void Outbox_Courier::Run_Now() {
    // A tick during a slow run is dropped, not queued.
    if (worker_) return;
    if (mail::Mail_Switched_Off()) return;
    mail::Mail_Settings settings;
    try {
        settings = mail::Read_Mail_Settings();
    } catch (const vb::Error& e) {
        std::cerr << "hvapp: the mail outbox was not delivered: " << e.description << "\n";
        return;
    }
    server_set_ = settings.transport == mail::Transport_Kind::Smtp;
    worker_ = QThread::create([this, settings] {
        mail::Outbox_Report report = mail::Deliver_Outbox(settings);
        std::lock_guard lock(mutex_);
        report_ = std::move(report);
    });
    connect(worker_, &QThread::finished, this, &Outbox_Courier::Finished);
    worker_->start();
}

void Outbox_Courier::Finished() {
    // The signal comes just before the thread ends, and a running QThread must not be deleted.
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
    mail::Outbox_Report report;
    {
        std::lock_guard lock(mutex_);
        report = report_;
    }
    for (const std::string& reason : report.failures)
        std::cerr << "hvapp: an e-mail notice stays in the outbox: " << reason << "\n";
    const QString text = Text_Of(report, server_set_);
    if (show_) show_(text);
    emit Delivered();
}

QString Outbox_Courier::Text_Of(const mail::Outbox_Report& report, bool server_set) {
    auto notices = [](int n) {
        return QString::number(n) + (n == 1 ? QStringLiteral(" e-mail notice") : QStringLiteral(" e-mail notices"));
    };
    QString text;
    if (report.sent > 0) text = notices(report.sent) + QStringLiteral(" sent from the outbox");
    // Two sent and one waiting, with a server: "2 e-mail notices sent from the outbox; 1 e-mail
    // notice waits to be sent".
    if (report.waiting > 0) {
        if (!text.isEmpty()) text += QStringLiteral("; ");
        text += notices(report.waiting) + (report.waiting == 1 ? QStringLiteral(" waits") : QStringLiteral(" wait")) +
                (server_set ? QStringLiteral(" to be sent") : QStringLiteral(" in the outbox: no mail server is set"));
    }
    return text;
}
