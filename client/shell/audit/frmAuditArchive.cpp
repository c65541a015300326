// The archive dialog.  The order is what keeps the trail safe: read every
// event (those whose user, form or action rows are gone included), write the
// file and close it, and only then delete, by id, the events that are in
// the file; a failure at any step leaves the trail as it was.
#include "frmAuditArchive.h"

#include <filesystem>
#include <tuple>
#include <vector>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Audit_Log_File.h"
#include "Client_Trap.h"
#include "modGeneral.h"
#include "services/core/Audit_Archive.h"
#include "ui/App.h"
#include "ui/CommonDialog.h"
#include "ui/DTPicker.h"
#include "ui/Dialog_Buttons.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"

namespace {

bool No_Rows(const vb::Array2D& rows) {
    return rows.Rows() == 0 || (rows.Columns() == 1 && rows.Rows() == 1 && rows(0, 0).IsEmpty());
}

using ui::Hourglass;

}  // namespace

frmAuditArchive::frmAuditArchive(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmAuditArchive"));
    Caption(QStringLiteral("Archive Audit Trail"));

    fraArchive_ = new QGroupBox(QStringLiteral("Archive Details"), this);
    fraArchive_->setObjectName(QStringLiteral("fraArchive"));
    lblEndDate_ = new QLabel(QStringLiteral("&Archive all events to:"), fraArchive_);
    lblEndDate_->setObjectName(QStringLiteral("lblEndDate"));
    dtEndDate_ = new ui::DTPicker(fraArchive_);
    dtEndDate_->setObjectName(QStringLiteral("dtEndDate"));
    dtEndDate_->Format(ui::dtpCustom);
    dtEndDate_->CustomFormat(QStringLiteral("dd MMM yyyy"));
    lblEndDate_->setBuddy(dtEndDate_);
    chkExportWithDelete_ = new QCheckBox(QStringLiteral("&Delete exported records:"), fraArchive_);
    chkExportWithDelete_->setObjectName(QStringLiteral("chkExportWithDelete"));
    chkExportWithDelete_->setLayoutDirection(Qt::RightToLeft);  // the box after its text
    lblArchiveFile_ = new QLabel(QStringLiteral("Archive &log file:"), fraArchive_);
    lblArchiveFile_->setObjectName(QStringLiteral("lblArchiveFile"));
    txtArchiveFile_ = new ui::TextBox(fraArchive_);
    txtArchiveFile_->setObjectName(QStringLiteral("txtArchiveFile"));
    lblArchiveFile_->setBuddy(txtArchiveFile_);
    cmdFileDlg_ = new QPushButton(QStringLiteral("&Browse..."), fraArchive_);
    cmdFileDlg_->setObjectName(QStringLiteral("cmdFileDlg"));

    std::tie(cmdOK_, cmdCancel_) = ui::Make_OK_Cancel(*this);
    dlgCommonDialog_ = new ui::CommonDialog(this);
    dlgCommonDialog_->setObjectName(QStringLiteral("dlgCommonDialog"));

    auto* grid = new QGridLayout(fraArchive_);
    grid->addWidget(lblEndDate_, 0, 0);
    grid->addWidget(dtEndDate_, 0, 1);
    grid->addWidget(chkExportWithDelete_, 1, 0, Qt::AlignLeft);
    grid->addWidget(lblArchiveFile_, 2, 0);
    grid->addWidget(txtArchiveFile_, 2, 1, 1, 2);
    grid->addWidget(cmdFileDlg_, 2, 3);
    grid->setColumnStretch(2, 1);
    auto* buttons = ui::Button_Row({cmdOK_, cmdCancel_});
    auto* all = new QVBoxLayout(this);
    all->addWidget(fraArchive_);
    all->addLayout(buttons);
    resize(ui::Twips_To_Pixels(6600), ui::Twips_To_Pixels(2600));

    connect(txtArchiveFile_, &ui::TextBox::GotFocus, this, [this] { modGeneral::Select_Text(txtArchiveFile_); });
    connect(cmdFileDlg_, &QPushButton::clicked, this, &frmAuditArchive::cmdFileDlg_Click);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { m_Export_Audit_Trail(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Hide(); });
}

void frmAuditArchive::Form_Load() { m_Set_Default_Paths(); }

void frmAuditArchive::m_Set_Default_Paths() {
    const vb::Date now = vb::Now();
    txtArchiveFile_->Text(QString::fromStdString(Audit_Log_File::Default_Name(ui::App::Path().toStdString(), now)));
    // The time of day stays with the end date, also after another day is
    // chosen: events before that moment of the chosen day are deleted.
    dtEndDate_->Value(vb::Variant(now));
}

void frmAuditArchive::cmdFileDlg_Click() {
    Client_Trap(".frmAuditArchive.cmdFileDlg_Click", [&] {
        ui::CommonDialog& dialog = *dlgCommonDialog_;
        dialog.DialogTitle(QStringLiteral("Save Audit Trail"));
        dialog.DefaultExt(QStringLiteral("log"));
        dialog.Filter(QStringLiteral("Archive Log Files (*.log)"));
        dialog.FileName(txtArchiveFile_->Text());
        // OK asks before overwriting; the dialog does not ask as well.
        dialog.Flags(ui::cdlOFNHideReadOnly);
        if (dialog.ShowSave(this)) txtArchiveFile_->Text(dialog.FileName());
    });
}

bool frmAuditArchive::m_Export_Audit_Trail() {
    Hourglass hourglass;
    const std::string file_name = txtArchiveFile_->Text().toStdString();
    const std::string title = Caption().toStdString();
    try {
        const vb::Array2D events = Audit_Archive::Get_Audit_Trail_Archive();

        std::error_code ignored;
        if (std::filesystem::exists(file_name, ignored)) {
            const int answer = vb::MsgBox("'" + file_name + "' already exists.\r\rDo you wish to overwrite this file ?",
                                          vb::vbYesNo | vb::vbExclamation, title);
            if (answer == vb::vbNo) return false;
        }

        std::vector<long> written;
        if (!No_Rows(events)) {
            Audit_Log_File::Write(file_name, events);
            for (long r = 0; r < events.Rows(); ++r) written.push_back(vb::CLng(events(0, r)));
        }

        // Only the events now safely in the file, and of those only the ones
        // dated before the end date; an event written meanwhile stays.
        if (chkExportWithDelete_->isChecked() && !written.empty())
            Audit_Archive::Clear_Archived_Events(written, vb::CDate(dtEndDate_->Value()));

        vb::MsgBox("Audit trail succesfully archived.", vb::vbInformation, title);
        Hide();
        return true;
    } catch (...) {
        const vb::Error failure = As_Vb_Error(std::current_exception());
        if (failure.number == Audit_Log_File::kErrPermissionDenied) {
            vb::MsgBox("Unable to save to '" + file_name + "'\r\rCheck file is not in use.", vb::vbExclamation, title);
        } else {
            Report_Error(failure, "..frmAuditArchive..m_Export_Audit_Trail");
        }
    }
    return false;
}
