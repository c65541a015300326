// qxtime as the real program, on the same temporary share and settings;
// and, with HV_SCREENSHOTS naming a folder, the progress window during a
// run saved there as installer.png (docs/screenshots/ in the project).
#include <algorithm>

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

// Whether or not the run showed its progress window, the program ends by
// itself once the client is started: an unattended start returns.
TEST_F(Launcher_Run, TheRealProgramLaunchesTheClientAndEndsByItself) {
    struct Case {
        const char* installed;
        bool replaced;  // an older version runs the Replace line, and shows the window
    };
    for (const Case c : {Case{"3.0.1", false}, Case{"3.0", true}}) {
        SCOPED_TRACE(c.installed);
        const fs::path updates = share_.File(HV_QXTIME_UPDATES);
        fs::create_directories(updates);
        fs::remove(Client() / "launched");
        fs::remove(Client() / "data.txt");
        Installed_Version(c.installed);
        {
            std::ofstream script(updates / "System.vts", std::ios::binary);
            script << "<Application>Hourvane</Application>\r\n<Version>3.0.1</Version>\r\n"
                   << "<Replace>[HVAPPPATH]data.txt</Replace>\r\n<Launch>" << Client_Program()
                   << " --logon</Launch>\r\n";
        }
        std::ofstream(updates / "data.txt") << "new";
        ASSERT_TRUE(sys::Sign_Folder(updates, keys_.secret_hex));

        QProcess qxtime;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        qxtime.setProcessEnvironment(environment);
        qxtime.start(QStringLiteral(HV_QXTIME), {});
        // A run that does not end by itself never ends: the wait is long
        // only so that a busy machine's slow start is not taken for one.
        const bool ended = qxtime.waitForFinished(60000);
        if (!ended) {
            qxtime.kill();
            qxtime.waitForFinished();
        }
        ASSERT_TRUE(ended) << "still running after a minute; " << qxtime.readAllStandardError().toStdString();
        EXPECT_EQ(qxtime.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(qxtime.exitCode(), 0) << qxtime.readAllStandardError().toStdString();
        ASSERT_TRUE(Launched(Client()));
        EXPECT_EQ(Read(Client() / "launched"), "started|--logon\n");
        EXPECT_EQ(fs::exists(Client() / "data.txt"), c.replaced);
        if (!c.replaced) {
            EXPECT_EQ(Log(), "");  // opened for appending, nothing written
        }
        EXPECT_EQ(Registry_Version(), "3.0.1");
    }
}

TEST_F(Launcher_Run, TheProgressWindowShowsEachStep) {
    Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, modRegistry::kLauncher_Key, "Pause", "40");
    Installed_Version("3.0");
    Put_Versioned(Updates() / "hvapp", "3.0.1.0");
    Script({"<Application>Hourvane</Application>", "<Version>3.0.1</Version>", "<Replace>[HVAPPPATH]hvapp</Replace>"});
    // Every status the window shows, as it is set: a timer polling the
    // status missed short steps on a busy machine.  The run makes its
    // window first; the watch hears of each status from then on.
    std::vector<std::string> seen;
    QImage picture;
    frmInstaller* heard = nullptr;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        frmInstaller* window = modInstaller::State().window.get();
        if (!window || window == heard) return;
        heard = window;
        QObject::connect(window, &frmInstaller::StatusChanged, window, [&, window](const QString& text) {
            if (!window->isVisible()) return;
            const std::string status = text.toStdString();
            if (seen.empty() || seen.back() != status) seen.push_back(status);
            if (picture.isNull() && status.rfind("Replacing file", 0) == 0) {
                // Pictured with the installed client's folder, not this
                // test's temporary one.
                auto* label = window->findChild<QLabel*>(QStringLiteral("lblStatus"));
                const QString shown = label ? label->text() : QString();
                if (label)
                    label->setText(QString(shown).replace(QString::fromStdString(Client().string()),
                                                          QStringLiteral("/opt/hourvane/build/client")));
                picture = window->grab().toImage();
                if (label) label->setText(shown);
            }
        });
    });
    watch.start();
    EXPECT_EQ(Run(), 0);
    watch.stop();
    // Shown by the first command that changes something.
    ASSERT_GE(seen.size(), 2u);
    // The patch's status may come first; the replacement follows it.
    const std::string replacing = "Replacing file '" + (Client() / "hvapp").string() + "'...";
    EXPECT_NE(std::find(seen.begin(), seen.end(), replacing), seen.end());
    EXPECT_EQ(seen.back(), "Update completed successfully.");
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
