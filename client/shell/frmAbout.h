// frmAbout, the about box: the program's title and version, and a button
// that starts the workstation's system information program, or shows what
// this machine can tell about itself when there is none.
#pragma once

#include <string>

#include "registry/Registry.h"
#include "ui/Form.h"

class QPushButton;

class frmAbout : public ui::Form {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

    void StartSysInfo();
    // One value of the settings registry: true with its text (a double word
    // in decimal), or false with the empty text.
    static bool GetKeyValue(Registry::Hive root, const std::string& key, const std::string& value_name,
                            std::string& text);
    // What the machine tells about itself, as lines of text; empty when it
    // tells nothing.
    static std::string Machine_Information();

protected:
    void Form_Load() override;

private:
    QPushButton* cmdSysInfo_;
    QPushButton* cmdOK_;
};
