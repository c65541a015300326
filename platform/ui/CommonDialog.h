// The common dialog control, for what the client uses of it: the open and
// save file dialogs, the colour and font dialogs and the printer set-up
// dialog, with VB's properties and Flags, and VB's InputBox beside it.
// Every one of them asks the modal driver when a test has one, so no test
// ever waits on a real dialog.  A desktop without printers still gets the
// printer dialog (printing to a file); nothing is raised for it.  A file
// dialog without a folder of its own starts where the user last chose a
// file for the same purpose (the control's name), in this session or an
// earlier one (the user's settings keep it), else in the user's documents
// or home folder; never in the program's working folder.
#pragma once

#include <memory>

#include <QColor>
#include <QObject>
#include <QString>

class QPrinter;
class QWidget;

namespace ui {

struct Dialog_Request;

// Flags of the printer dialog.
inline constexpr long cdlPDPrintSetup = 0x40;
// Flags of the file dialogs.
inline constexpr long cdlOFNReadOnly = 0x1;
inline constexpr long cdlOFNOverwritePrompt = 0x2;
inline constexpr long cdlOFNHideReadOnly = 0x4;
inline constexpr long cdlOFNPathMustExist = 0x800;
inline constexpr long cdlOFNFileMustExist = 0x1000;
inline constexpr long cdlOFNNoLongNames = 0x40000;
inline constexpr long cdlOFNExplorer = 0x80000;
// Flags of the colour dialog.
inline constexpr long cdlCCRGBInit = 0x1;
// The error a cancelled dialog raises when CancelError is set.
inline constexpr long cdlCancel = 32755;

class CommonDialog : public QObject {
    Q_OBJECT

public:
    explicit CommonDialog(QObject* parent = nullptr);
    ~CommonDialog() override;

    long Flags() const { return flags_; }
    void Flags(long flags) { flags_ = flags; }
    // When set, Cancel raises cdlCancel ("Cancel was selected.").
    bool CancelError() const { return cancel_error_; }
    void CancelError(bool raise) { cancel_error_ = raise; }
    QString DialogTitle() const { return title_; }
    void DialogTitle(const QString& title) { title_ = title; }

    // ---- file dialogs ----
    // The chosen path, in and out; FileTitle is its last part.
    QString FileName() const { return file_name_; }
    void FileName(const QString& name) { file_name_ = name; }
    QString FileTitle() const;
    // VB's filter: description and pattern pairs joined by "|"
    // ("Text Files (*.txt)|*.txt|All Files (*.*)|*.*"); FilterIndex from 1.
    QString Filter() const { return filter_; }
    void Filter(const QString& filter) { filter_ = filter; }
    int FilterIndex() const { return filter_index_; }
    void FilterIndex(int index) { filter_index_ = index; }
    QString InitDir() const { return init_dir_; }
    void InitDir(const QString& folder) { init_dir_ = folder; }
    // Without the dot ("log"); added to a name typed without one.
    QString DefaultExt() const { return default_ext_; }
    void DefaultExt(const QString& ext) { default_ext_ = ext; }

    // True when the user chose a file; false (or cdlCancel) when cancelled.
    bool ShowOpen(QWidget* parent = nullptr);
    bool ShowSave(QWidget* parent = nullptr);

    // ---- colour dialog: Color as VB's number (&H00BBGGRR) ----
    long Color() const { return color_; }
    void Color(long bgr) { color_ = bgr; }
    bool ShowColor(QWidget* parent = nullptr);

    // ---- font dialog ----
    QString FontName() const { return font_name_; }
    void FontName(const QString& name) { font_name_ = name; }
    double FontSize() const { return font_size_; }
    void FontSize(double size) { font_size_ = size; }
    bool FontBold() const { return font_bold_; }
    void FontBold(bool on) { font_bold_ = on; }
    bool FontItalic() const { return font_italic_; }
    void FontItalic(bool on) { font_italic_ = on; }
    bool FontUnderline() const { return font_underline_; }
    void FontUnderline(bool on) { font_underline_ = on; }
    bool FontStrikethru() const { return font_strikethru_; }
    void FontStrikethru(bool on) { font_strikethru_ = on; }
    bool ShowFont(QWidget* parent = nullptr);

    // ---- printer set-up ----
    // Shows the printer dialog over `parent`; true when the user accepted.
    bool ShowPrinter(QWidget* parent = nullptr);
    // The printer the client prints on, as last set up.
    QPrinter& Printer();
    // The printer's orientation as VB's dialog has it: 1 portrait, 2 landscape.
    int Orientation() const;
    void Orientation(int orientation);

    // The folder a file dialog for `purpose` starts in: the folder of the
    // file last chosen for it, in this session or kept in the user's
    // settings ("Folders", the purpose's name) from an earlier one, while
    // it still exists; else the user's documents folder, else home.
    static QString Start_Folder(const QString& purpose);
    // Remembers the folder of `file` as the one `purpose` starts in next,
    // at this start and the next.
    static void Folder_Used(const QString& purpose, const QString& file);
    // Where a dialog that prints to a file offers to write: for a printer
    // without a file of its own when the desktop has no printer (the only
    // choice is a file), `purpose`'s folder and the document's name.
    static void Offer_Print_File(QPrinter& printer, const QString& purpose);
    // The printer dialog on `printer`, offering print to file in the folder
    // the user prints to and remembering the one chosen; false when
    // cancelled.  An empty title keeps Qt's own.
    static bool Exec_Print_Dialog(QPrinter& printer, QWidget* parent, const QString& title,
                                  const QString& object_name = {});

    // The Qt filter text of a VB filter: one entry per description and
    // pattern pair, the pattern added in brackets unless the description
    // already shows it.
    static QStringList Qt_Filters(const QString& vb_filter);
    // VB's colour number and Qt's colour.
    static QColor To_QColor(long bgr);
    static long From_QColor(const QColor& colour);

private:
    bool Show_File(QWidget* parent, bool save);
    // Asks the modal driver when there is one: true with its answer in
    // `request`; false when there is none (the real dialog is shown).
    bool Driven(const QString& kind, Dialog_Request& request, bool& accepted) const;
    bool Finish(bool accepted) const;
    Dialog_Request Request(const QString& kind) const;
    QString Purpose(const QString& kind) const;

    long flags_ = 0;
    bool cancel_error_ = false;
    QString title_;
    QString file_name_;
    QString filter_;
    int filter_index_ = 1;
    QString init_dir_;
    QString default_ext_;
    long color_ = 0;
    QString font_name_;
    double font_size_ = 8.25;
    bool font_bold_ = false;
    bool font_italic_ = false;
    bool font_underline_ = false;
    bool font_strikethru_ = false;
    std::unique_ptr<QPrinter> printer_;
};

// VB's InputBox: the typed text, or an empty text when cancelled.  Under a
// modal driver the handler "InputBox" answers (the request's text holds
// the default on entry and the answer on return).
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& default_text = QString(),
                 QWidget* parent = nullptr);

}  // namespace ui
