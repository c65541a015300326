// qxtime as the real program, on the same temporary share and settings;
// and, with HV_SCREENSHOTS naming a folder, the progress window during a
// run saved there as installer.png (docs/screenshots/ in the project).
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "Launcher_Fixture.h"
#include "frmInstaller.h"
#include "modRegistry.h"
#include "registry/Registry.h"

namespace launcher_test {
namespace {

TEST_F(Launcher_Run, TheRealProgramLaunchesTheClientAtTheScriptsVersion) {
    const fs::path updates = share_.File(HV_QXTIME_UPDATES);
    fs::create_directories(updates);
    Installed_Version("3.0.1");
    {
        std::ofstream script(updates / "System.vts", std::ios::binary);
        script << "<Application>Hourvane</Application>\r\n<Version>3.0.1</Version>\r\n"
               << "<Replace>[HVAPPPATH]data.txt</Replace>\r\n<Launch>" << Client_Program() << " --logon</Launch>\r\n";
    }
    std::ofstream(updates / "data.txt") << "new";
    ASSERT_TRUE(sys::Sign_Folder(updates, keys_.secret_hex));

    QProcess qxtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    qxtime.setProcessEnvironment(environment);
    qxtime.start(QStringLiteral(HV_QXTIME), {});
    ASSERT_TRUE(qxtime.waitForFinished(20000)) << qxtime.readAllStandardError().toStdString();
    EXPECT_EQ(qxtime.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(qxtime.exitCode(), 0) << qxtime.readAllStandardError().toStdString();
    ASSERT_TRUE(Launched(Client()));
    EXPECT_EQ(Read(Client() / "launched"), "started|--logon\n");
    EXPECT_FALSE(fs::exists(Client() / "data.txt"));
    EXPECT_EQ(Log(), "");  // opened for appending, nothing written
    EXPECT_EQ(Registry_Version(), "3.0.1");
}

TEST_F(Launcher_Run, TheProgressWindowShowsEachStep) {
    Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, modRegistry::kLauncher_Key, "Pause", "40");
    Installed_Version("3.0");
    Put_Versioned(Updates() / "hvapp", "3.0.1.0");
    Script({"<Application>Hourvane</Application>", "<Version>3.0.1</Version>", "<Replace>[HVAPPPATH]hvapp</Replace>"});
    std::vector<std::string> seen;
    QImage picture;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto& window = modInstaller::State().window;
        if (!window || !window->isVisible()) return;
        const std::string status = window->Status().toStdString();
        if (seen.empty() || seen.back() != status) seen.push_back(status);
        if (picture.isNull() && status.rfind("Replacing file", 0) == 0) picture = window->grab().toImage();
    });
    watch.start();
    EXPECT_EQ(Run(), 0);
    watch.stop();
    // Shown by the first command that changes something.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[1], "Replacing file '" + (Client() / "hvapp").string() + "'...");
    EXPECT_EQ(seen.back(), "Update completed successfully.\r\n");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 489);
    EXPECT_EQ(picture.height(), 33);
    if (const char* folder = std::getenv("HV_SCREENSHOTS"); folder && *folder) {
        EXPECT_TRUE(picture.save(QString::fromUtf8(folder) + "/installer.png"));
    }
}

// The status texts end in a line break; a one-line label given both lines
// would centre them and cut the first in half.
TEST(Installer_Window, AStatusEndingInALineBreakShowsItsOneLineWhole) {
    frmInstaller window;
    auto* label = window.findChild<QLabel*>(QStringLiteral("lblStatus"));
    ASSERT_NE(label, nullptr);
    for (const char* status : {"Update completed successfully.\r\n", "Update completed with errors.\r\n",
                               "Checking for updates..."}) {
        SCOPED_TRACE(status);
        window.Status(QString::fromLatin1(status));
        EXPECT_EQ(window.Status(), QString::fromLatin1(status)) << "the text as it was set";
        EXPECT_EQ(label->text(), QString::fromLatin1(status).trimmed());
    }
}

}  // namespace
}  // namespace launcher_test
