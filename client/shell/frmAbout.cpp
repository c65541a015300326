// The about box.  A system information program named in the machine's
// settings is started as the desktop did; otherwise the box shows the
// operating system, machine and memory as Linux reports them.
#include "frmAbout.h"

#include <filesystem>
#include <fstream>
#include <thread>

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSysInfo>
#include <QVBoxLayout>

#include "Client_Session.h"
#include "modGeneral.h"
#include "ui/App.h"
#include "ui/Form_Font.h"
#include "ui/Desktop.h"
#include "ui/Twips.h"
#include "vb/MsgBox.h"

namespace {

// Builds the about box and answers its System Info button. StartSysInfo asks GetKeyValue for two
// registry values in turn and falls back to the text of Machine_Information when neither can be
// read. The two helpers below read /proc and give empty text when they find nothing, and
// Machine_Information leaves such entries out. The session is held by reference, so it has to
// outlive the box.
constexpr const char* kUnavailable = "System Information Is Unavailable At This Time";

// The first line of /proc/meminfo that starts with `name`, in MB.
std::string Memory_Line(const char* name) {
    // The name must include the colon, because it is compared with the whole first word of a line.
    // "MemTotal: 16384000 kB" gives 16384000 / 1024, so "16000 MB"; the division drops any
    // remainder.
    std::ifstream in("/proc/meminfo");
    std::string label;
    long kilobytes = 0;
    std::string unit;
    // Reads three words at a time, so it stays in step only while lines hold a label, a number and
    // a unit. The first read that does not fit ends the loop, and the answer is then empty.
    while (in >> label >> kilobytes >> unit)
        if (label == name) return std::to_string(kilobytes / 1024) + " MB";
    return {};
}

std::string Processor_Model() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("model name", 0) == 0) {
            const auto colon = line.find(':');
            // The first processor listed answers for the whole machine. Skipping two characters
            // passes the colon and the blank after it, so "model name : ABC 100" gives "ABC 100".
            if (colon != std::string::npos) return line.substr(colon + 2);
        }
    return {};
}

}  // namespace

frmAbout::frmAbout(const Client_Session& session, QWidget* parent) : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmAbout"));
    Caption(QStringLiteral("About ") + ui::App::Title());

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("picIcon"));
    logo->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    auto* title = new QLabel(ui::App::Title(), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setFont(ui::Form_Font_Scaled(5, true));
    auto* version = new QLabel(
        QStringLiteral("Version %1.%2.%3").arg(ui::App::Major()).arg(ui::App::Minor()).arg(ui::App::Revision()),
        this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* description = new QLabel(
        QStringLiteral("Weekly timesheets and expense claims, with sign-off, budgets and reports."), this);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    Cancel_Button(cmdOK_);
    cmdSysInfo_ = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo_->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo_->setToolTip(QStringLiteral("Workstation System Information"));

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(version);
    text->addWidget(description);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(logo, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdSysInfo_);
    buttons->addStretch();
    top->addLayout(buttons);
    setLayout(top);
    resize(ui::Twips_To_Pixels(6000), ui::Twips_To_Pixels(2800));

    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        Unload();
        // The session may have no main window, hence the test before it is brought to the front.
        if (QWidget* main = session_.Main_Window()) main->activateWindow();
    });
    connect(cmdSysInfo_, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

void frmAbout::Form_Load() { modGeneral::Centre_Form(*this, session_.Main_Window()); }

bool frmAbout::GetKeyValue(Registry::Hive root, const std::string& key, const std::string& value_name,
                           std::string& text) {
    // Cleared before the read, so a caller that gets false never sees text left from an earlier
    // call. StartSysInfo passes the same string to both of its lookups.
    text.clear();
    try {
        const std::optional<Registry::Value> value = Registry::Query_Value(root, key, value_name);
        if (!value) return false;
        if (value->type == Registry::Value_Type::DWord) {
            text = std::to_string(value->number);
        } else {
            text = value->data;
            // String data can carry its closing zero character, which would otherwise become part
            // of the path. Only one is removed. A value that is present but empty still returns
            // true.
            if (!text.empty() && text.back() == '\0') text.pop_back();
        }
        return true;
    } catch (...) {
        // A failed read counts as a value that is not there, which lets StartSysInfo move on to
        // its next choice. The text is emptied again because the failure may come after it was
        // set.
        text.clear();
        return false;
    }
}

std::string frmAbout::Machine_Information() {
    std::string lines;
    // Entries without a value are dropped here, so the lines below need no tests of their own. The
    // result is empty only if no entry had a value, and StartSysInfo relies on that.
    auto add = [&](const std::string& label, const std::string& value) {
        if (!value.empty()) lines += label + ": " + value + "\n";
    };
    add("Operating system", QSysInfo::prettyProductName().toStdString());
    add("Kernel", (QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion()).trimmed().toStdString());
    add("Machine name", QSysInfo::machineHostName().toStdString());
    add("Processor", Processor_Model());
    add("Architecture", QSysInfo::currentCpuArchitecture().toStdString());
    // The standard library returns 0 when it cannot tell the number of processors, and the entry
    // is then left out.
    if (const unsigned cores = std::thread::hardware_concurrency(); cores > 0)
        add("Processors", std::to_string(cores));
    add("Memory", Memory_Line("MemTotal:"));
    add("Memory free", Memory_Line("MemAvailable:"));
    // Qt gives a null pointer when there is no screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        add("Screen", std::to_string(screen->size().width()) + " x " + std::to_string(screen->size().height()));
    add("Qt", qVersion());
    return lines;
}

void frmAbout::StartSysInfo() {
    try {
        std::string path;
        // The choice depends on which value can be read, not on whether the program starts. If
        // PATH is there but its program does not start, neither the second value nor the machine's
        // own text is tried, and the message at the end is shown.
        if (GetKeyValue(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path)) {
            if (ui::Desktop::Start_Program(QString::fromStdString(path))) return;
        } else if (GetKeyValue(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO",
                               path)) {
            // This value names a folder, unlike PATH above, which is started as it stands, so the
            // program's file name is added.
            const std::filesystem::path program = std::filesystem::path(path) / "MSINFO32.EXE";
            if (std::filesystem::exists(program) && ui::Desktop::Start_Program(QString::fromStdString(program.string())))
                return;
        } else {
            const std::string lines = Machine_Information();
            if (!lines.empty()) {
                vb::MsgBox(lines, vb::vbInformation | vb::vbOKOnly, "System Information");
                return;
            }
        }
    } catch (...) {
    }
    // Reached when a named program did not start, when there was nothing to tell, or when a step
    // threw. Each successful path returns before this.
    vb::MsgBox(kUnavailable, vb::vbOKOnly, "Error ");
}
