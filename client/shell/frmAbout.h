// frmAbout, the about box: the program's title and version, and a button
// that starts the workstation's system information program, or shows what
// this machine can tell about itself when there is none.
#pragma once

#include <string>

#include "registry/Registry.h"
#include "ui/Form.h"

class Client_Session;
class QPushButton;

class frmAbout : public ui::Form {
    Q_OBJECT

public:
    // The session gives the main window to centre over and return to.
    explicit frmAbout(const Client_Session& session, QWidget* parent = nullptr);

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
    const Client_Session& session_;
};
