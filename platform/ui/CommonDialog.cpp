// The common dialogs on Qt's file, colour, font, printer and input dialogs.
// Each one first asks the modal driver, so a test answers it instead of a
// user; only a program without a driver shows the real dialog.
#include "CommonDialog.h"

#include <map>
#include <mutex>
#include <string_view>

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "App.h"
#include "Modal_Driver.h"
#include "registry/Settings.h"
#include "vb/Error.h"

namespace ui {

namespace {

// The folder last chosen for each purpose is kept in the user's settings,
// so the next start opens where the user left off.  Only when the
// settings cannot be written does this session keep it itself.
constexpr std::string_view kFolders_Section = "Folders";

// Runs the file, colour, font, printer and input dialogs and remembers the folders used. A Show
// method of CommonDialog copies the control's fields into a Dialog_Request, lets Driven offer it
// to the modal driver, and opens the Qt dialog only when there is none. An accepted answer is
// written back to the fields, and Finish then returns the result or raises the cancel error.
// Start_Folder and Folder_Used share the saved settings and, behind a lock, the folders that could
// not be saved.
struct Unsaved_Folders {
    std::mutex lock;
    std::map<QString, QString> by_purpose;
};

Unsaved_Folders& Unsaved() {
    static Unsaved_Folders folders;
    return folders;
}

// Without a title or a purpose there is no key to read under. A failed read gives the same empty
// result, so the caller simply moves on to its next choice.
QString Saved_Folder(const QString& purpose) {
    const std::string app = App::Title().toStdString();
    if (app.empty() || purpose.isEmpty()) return {};
    try {
        return QString::fromStdString(vb::GetSetting(app, kFolders_Section, purpose.toStdString()));
    } catch (const vb::Error&) {
        return {};
    }
}

// False tells Folder_Used that the folder must be kept in memory instead.
bool Save_Folder(const QString& purpose, const QString& folder) {
    const std::string app = App::Title().toStdString();
    if (app.empty() || purpose.isEmpty()) return false;
    try {
        vb::SaveSetting(app, kFolders_Section, purpose.toStdString(), folder.toStdString());
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

}  // namespace

// Tries this session's unsaved folder, then the saved one, then the documents folder, then home.
// The unsaved one comes first because it is there only when the latest save failed, which makes it
// newer than the setting.
QString CommonDialog::Start_Folder(const QString& purpose) {
    QString folder;
    {
        Unsaved_Folders& unsaved = Unsaved();
        // Held for the lookup only; the settings are read after the block has released it.
        const std::lock_guard guard(unsaved.lock);
        if (const auto found = unsaved.by_purpose.find(purpose); found != unsaved.by_purpose.end())
            folder = found->second;
    }
    if (folder.isEmpty()) folder = Saved_Folder(purpose);
    // A folder removed since it was chosen falls back as on a first start.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void CommonDialog::Folder_Used(const QString& purpose, const QString& file) {
    if (file.isEmpty()) return;
    // Only the folder is kept: "/docs/a/report.txt" gives "/docs/a".
    const QString folder = QFileInfo(file).absolutePath();
    const bool saved = Save_Folder(purpose, folder);
    Unsaved_Folders& unsaved = Unsaved();
    const std::lock_guard guard(unsaved.lock);
    // A leftover entry would hide the folder just saved, since Start_Folder looks in memory first.
    if (saved) unsaved.by_purpose.erase(purpose);
    else unsaved.by_purpose[purpose] = folder;
}

void CommonDialog::Offer_Print_File(QPrinter& printer, const QString& purpose) {
    // A file name already set by the caller is kept, and with a printer present nothing is
    // offered.
    if (!printer.outputFileName().isEmpty() || !QPrinterInfo::availablePrinters().isEmpty()) return;
    // Qt would offer the working folder; a name in the folder the user keeps prints in.
    const QString name = printer.docName().isEmpty() ? QStringLiteral("print") : printer.docName();
    // The ".pdf" ending also switches QPrinter to PDF output, which Exec_Print_Dialog checks
    // afterwards. A printer without a document name gets "print.pdf".
    printer.setOutputFileName(Start_Folder(purpose) + QLatin1Char('/') + name + QStringLiteral(".pdf"));
}

bool CommonDialog::Exec_Print_Dialog(QPrinter& printer, QWidget* parent, const QString& title,
                                     const QString& object_name) {
    const QString purpose = QStringLiteral("Print To File");
    Offer_Print_File(printer, purpose);
    QPrintDialog dialog(&printer, parent);
    if (!object_name.isEmpty()) dialog.setObjectName(object_name);
    if (!title.isEmpty()) dialog.setWindowTitle(title);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Only an accepted print to a PDF file moves the remembered folder; cancelling or using a real
    // printer leaves it.
    if (accepted && printer.outputFormat() == QPrinter::PdfFormat) Folder_Used(purpose, printer.outputFileName());
    return accepted;
}

// The object name keeps several dialogs of one program apart: a control named "Backup" gives
// "Backup.File" for its folder and "Backup.ShowOpen" for the driver.
QString CommonDialog::Purpose(const QString& kind) const {
    return objectName().isEmpty() ? kind : objectName() + QLatin1Char('.') + kind;
}

// The printer lives as long as the control, so what one print dialog sets is still there for the
// next.
CommonDialog::CommonDialog(QObject* parent) : QObject(parent), printer_(std::make_unique<QPrinter>()) {}

CommonDialog::~CommonDialog() = default;

QPrinter& CommonDialog::Printer() { return *printer_; }

int CommonDialog::Orientation() const {
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void CommonDialog::Orientation(int orientation) {
    // 2 is landscape; any other number gives portrait.
    printer_->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QString CommonDialog::FileTitle() const { return file_name_.isEmpty() ? QString() : QFileInfo(file_name_).fileName(); }

// Takes the parts in pairs of description and pattern. "Text|*.txt;*.log|All (*.*)|*.*" becomes
// "Text (*.txt *.log)" and "All (*.*)", the second unchanged because it already ends with its
// pattern.
QStringList CommonDialog::Qt_Filters(const QString& vb_filter) {
    QStringList filters;
    const QStringList parts = vb_filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString pattern = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
        // A "|" at the end of the filter leaves one blank part, which must not become an entry.
        if (description.isEmpty() && pattern.isEmpty()) continue;
        QString patterns = pattern;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the last brackets of an entry.
        if (patterns.isEmpty() || description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')')))
            filters << description;
        else
            filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

// Red is in the lowest byte: 0x0080FF gives red 255, green 128, blue 0. Bits above the lowest 24
// are ignored.
QColor CommonDialog::To_QColor(long bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

long CommonDialog::From_QColor(const QColor& colour) {
    return static_cast<long>(colour.red()) | (static_cast<long>(colour.green()) << 8) |
           (static_cast<long>(colour.blue()) << 16);
}

// The request is a copy, so whatever a driver or dialog changes in it reaches the control only
// when the Show method writes it back after acceptance.
Dialog_Request CommonDialog::Request(const QString& kind) const {
    Dialog_Request request;
    request.kind = kind;
    request.title = title_;
    request.file_name = file_name_;
    request.filter = filter_;
    request.filter_index = filter_index_;
    request.init_dir = init_dir_;
    request.default_ext = default_ext_;
    request.flags = flags_;
    request.color = To_QColor(color_);
    QFont font(font_name_);
    // Qt refuses a point size of zero or less, so 8.25 is used until a size is set.
    font.setPointSizeF(font_size_ > 0 ? font_size_ : 8.25);
    font.setBold(font_bold_);
    font.setItalic(font_italic_);
    font.setUnderline(font_underline_);
    font.setStrikeOut(font_strikethru_);
    request.font = font;
    return request;
}

// The return value says whether a driver answered, and accepted says what it answered. Without a
// driver, accepted is left as it was and the caller must show the real dialog.
bool CommonDialog::Driven(const QString& kind, Dialog_Request& request, bool& accepted) const {
    Modal_Driver* driver = Modal_Driver::Current();
    if (!driver) return false;
    accepted = driver->Answer(Purpose(kind), request);
    return true;
}

// Called last by the Show methods, because with cancel_error_ set a cancel leaves by an exception
// instead of returning false.
bool CommonDialog::Finish(bool accepted) const {
    if (!accepted && cancel_error_) vb::Raise(cdlCancel, "CommonDialog", "Cancel was selected.");
    return accepted;
}

bool CommonDialog::ShowOpen(QWidget* parent) { return Show_File(parent, false); }
bool CommonDialog::ShowSave(QWidget* parent) { return Show_File(parent, true); }

bool CommonDialog::Show_File(QWidget* parent, bool save) {
    Dialog_Request request = Request(save ? QStringLiteral("ShowSave") : QStringLiteral("ShowOpen"));
    // Open and save of one control keep one folder: a file saved is the
    // one likely opened next.
    const QString purpose = Purpose(QStringLiteral("File"));
    // A start folder set on the control wins over the remembered one.
    if (request.init_dir.isEmpty()) request.init_dir = Start_Folder(purpose);
    bool accepted = false;
    if (!Driven(request.kind, request, accepted)) {
        const QStringList filters = Qt_Filters(filter_);
        QString start = file_name_;
        // With the folder "/docs", the name "report.txt" starts at "/docs/report.txt" and an empty
        // name at "/docs" itself. An absolute name is used as it stands.
        if (start.isEmpty() || QFileInfo(start).isRelative())
            start = request.init_dir + (start.isEmpty() ? QString() : QLatin1Char('/') + start);
        QFileDialog dialog(parent, title_, start, filters.join(QStringLiteral(";;")));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save || !(flags_ & cdlOFNFileMustExist) ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(default_ext_);
        // Qt's option is the reverse of the flag: without cdlOFNOverwritePrompt the question is
        // turned off.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(flags_ & cdlOFNOverwritePrompt));
        // filter_index_ counts from 1 and the list from 0; an index outside the list leaves Qt's
        // own choice.
        if (filter_index_ >= 1 && filter_index_ <= filters.size()) dialog.selectNameFilter(filters[filter_index_ - 1]);
        if (!file_name_.isEmpty()) dialog.selectFile(start);
        accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
        if (accepted) {
            request.file_name = dialog.selectedFiles().front();
            // indexOf gives -1 for an unknown filter, so the sum is 0 and filter_index_ keeps its
            // old value below.
            request.filter_index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
        }
    } else if (accepted && !default_ext_.isEmpty() && !request.file_name.isEmpty() &&
               QFileInfo(request.file_name).suffix().isEmpty()) {
        // As the real dialog does with a name typed without an extension.
        request.file_name += QLatin1Char('.') + default_ext_;
    }
    if (accepted) {
        file_name_ = request.file_name;
        if (request.filter_index >= 1) filter_index_ = request.filter_index;
        Folder_Used(purpose, file_name_);
    }
    return Finish(accepted);
}

bool CommonDialog::ShowColor(QWidget* parent) {
    Dialog_Request request = Request(QStringLiteral("ShowColor"));
    bool accepted = false;
    if (!Driven(request.kind, request, accepted)) {
        const QColor chosen = QColorDialog::getColor(request.color, parent, title_);
        // getColor reports a cancel as an invalid colour.
        accepted = chosen.isValid();
        request.color = chosen;
    }
    // Tested again because a driver may accept with an invalid colour, which has no value to
    // store.
    if (accepted && request.color.isValid()) color_ = From_QColor(request.color);
    return Finish(accepted);
}

bool CommonDialog::ShowFont(QWidget* parent) {
    Dialog_Request request = Request(QStringLiteral("ShowFont"));
    bool accepted = false;
    if (!Driven(request.kind, request, accepted)) {
        bool ok = false;
        request.font = QFontDialog::getFont(&ok, request.font, parent, title_);
        accepted = ok;
    }
    if (accepted) {
        font_name_ = request.font.family();
        // A font sized in pixels reports -1 here, which Request later turns into 8.25.
        font_size_ = request.font.pointSizeF();
        font_bold_ = request.font.bold();
        font_italic_ = request.font.italic();
        font_underline_ = request.font.underline();
        font_strikethru_ = request.font.strikeOut();
    }
    return Finish(accepted);
}

bool CommonDialog::ShowPrinter(QWidget* parent) {
    Dialog_Request request = Request(QStringLiteral("ShowPrinter"));
    bool accepted = false;
    if (!Driven(request.kind, request, accepted)) {
        accepted = Exec_Print_Dialog(*printer_, parent, title_.isEmpty() ? QStringLiteral("Print Setup") : title_);
    }
    return Finish(accepted);
}

// A cancel returns an empty string, so callers cannot tell it from an empty entry by isEmpty. The
// driver gets the plain kind "InputBox", as there is no control whose name could go before it.
QString InputBox(const QString& prompt, const QString& title, const QString& default_text, QWidget* parent) {
    const QString caption = title.isEmpty() ? App::Title() : title;
    if (Modal_Driver* driver = Modal_Driver::Current()) {
        Dialog_Request request;
        request.kind = QStringLiteral("InputBox");
        request.title = caption;
        request.prompt = prompt;
        request.text = default_text;
        return driver->Answer(request.kind, request) ? request.text : QString();
    }
    bool ok = false;
    const QString typed = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, default_text, &ok);
    return ok ? typed : QString();
}

}  // namespace ui
