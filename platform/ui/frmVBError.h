// frmVBError, the one window that reports an unexpected failure: number,
// source (the path of procedures it came through) and description, shown
// modally until the user presses Close.  Its height is fixed and its width
// has a floor; the boxes stretch with the width.
#pragma once

#include "Form.h"
#include "vb/Error.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmVBError : public ui::Form {
    Q_OBJECT

public:
    static constexpr int kHeight = 3495;    // twips, always
    static constexpr int kMinWidth = 3495;  // twips

    explicit frmVBError(QWidget* parent = nullptr);

    // The record to show, unchanged.
    void Error(const vb::Error& record);
    // The failure as the window reads a current failure itself: a negative
    // number is shown as the component's own (plus 2147221504).
    void Current_Error(const vb::Error& failure);

    // The trap's use: a new window with the record, shown modally, released.
    static void Show_Error(const vb::Error& record);
    static void Show_Current_Error(const vb::Error& failure);

    // The number a failure read as the current one shows.
    static long Shown_Number(long number);

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void Fill(long number, const vb::Error& failure);

    QLabel* lblMessage_;
    QLineEdit* txtNumber_;
    QLineEdit* txtSource_;
    QPlainTextEdit* txtDescription_;
    QPushButton* cmdClose_;
};
