// The signed manifest of the updates folder: a changed byte or an unlisted
// file is neither copied nor registered, with an entry under its command's
// head and one warning naming it at the end; a folder whose manifest is
// missing, forged or unkeyed runs nothing, not even Launch; a program that
// Launch takes from the shared folder must be listed too.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include <QProcess>

#include "Launcher_Fixture.h"
#include "modRegistry.h"
#include "registry/Registry.h"
#include "sys/File_Version.h"
#include "sys/Shared_Folder.h"

namespace launcher_test {
namespace {

const std::string kFailed_Entry_Tail = "\r\n\tDescription: The file failed its integrity check.\r\n\tNumber     : " +
                                       std::to_string(modInstaller::kIntegrity_Error) +
                                       "\r\n\tSource     : qxtime\r\n\r\n";

class Integrity : public Launcher_Run {
protected:
    Integrity() {
        Installed_Version("3.0");
        Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, modRegistry::kLauncher_Key, "RegisterTimeout", "2000");
        Put_Versioned(Updates() / "libtools.so", "3.0.1.0");
        std::ofstream(Updates() / "Hourvane.html") << "the guide";
    }

    std::string Target(const std::string& name) const { return (Client() / name).string(); }
    std::string New(const std::string& name) const { return (Updates() / name).string(); }

    // A program "tool" in the share's signed Programs folder, with the
    // client at the version that launches it; empty when the folder could
    // not be signed.
    fs::path Signed_Shared_Program() {
        fs::create_directories(share_.File("Programs"));
        const fs::path program = share_.File("Programs") / "tool";
        Put_Versioned(program, "1.0.0.0");
        if (!sys::Sign_Folder(share_.File("Programs"), keys_.secret_hex)) return {};
        Installed_Version("3.0.1");
        return program;
    }
};

TEST_F(Integrity, AFileThatFailsItsCheckIsNeitherCopiedNorRegistered) {
    struct Case {
        const char* what;
        std::function<void()> spoil;  // after signing
        std::string failed;           // the file named in the warning
    };
    const Case cases[] = {
        {"a changed byte", [&] { std::ofstream(Updates() / "Hourvane.html", std::ios::app) << "!"; },
         New("Hourvane.html")},
        {"an unlisted file", [&] { std::ofstream(Updates() / "extra.txt") << "unlisted"; }, New("extra.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(Log_File());
        fs::remove(Updates() / "extra.txt");
        std::ofstream(Updates() / "Hourvane.html", std::ios::trunc) << "the guide";
        boxes_.Clear();
        const std::string name = fs::path(c.failed).filename().string();
        Script({"<Application>Hourvane</Application>", "<Version>3.0.1</Version>",
                "<Replace>[HVAPPPATH]" + name + "</Replace>", "<Register>[HVAPPPATH]" + name + "</Register>",
                "<Launch>" + Client_Program() + "</Launch>"});
        Sign();
        c.spoil();
        EXPECT_EQ(Run_Unsigned(), 0);

        EXPECT_FALSE(fs::exists(Client() / name));
        EXPECT_FALSE(Launched(Client(), 200));
        const std::string log = Log();
        EXPECT_NE(log.find("An error occurred replacing file '" + Target(name) + ":-" + kFailed_Entry_Tail),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("An error occurred registering file '" + Target(name) + ":-" + kFailed_Entry_Tail),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("Attempting to register"), std::string::npos);
        ASSERT_EQ(boxes_.Count(), 2);
        EXPECT_EQ(boxes_.Boxes()[0].prompt,
                  "The following files failed their integrity check and were not used:-\r\n\r\n" + c.failed +
                      "\r\n" + c.failed);
        EXPECT_EQ(boxes_.Boxes()[0].buttons, vb::vbExclamation);
        EXPECT_EQ(boxes_.Boxes()[1].prompt.rfind("The update process has completed however errors have occured.", 0),
                  0u);
        EXPECT_EQ(Registry_Version(), "3.0");
        // Nothing half-copied is left beside the targets.
        EXPECT_EQ(std::distance(fs::directory_iterator(Client()), fs::directory_iterator()), 2);  // hvapp, the log
    }
}

TEST_F(Integrity, ARegisteredLibraryStaysUntilItsNewCopyPasses) {
    Put_Versioned(Client() / "libtools.so", "3.0.0.0");
    Script({"<Version>3.0.1</Version>", "<Register>[HVAPPPATH]libtools.so</Register>"});
    Sign();
    std::ofstream(Updates() / "libtools.so", std::ios::app) << "tampered";
    EXPECT_EQ(Run_Unsigned(), 0);
    EXPECT_EQ(sys::File_Version(Target("libtools.so")), "3.0.0.0");
    EXPECT_EQ(Log().find("unregister"), std::string::npos) << Log();
}

TEST_F(Integrity, AFolderThatCannotBeVerifiedRunsNothing) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const sys::Key_Pair forger = sys::Make_Key_Pair();
    const Case cases[] = {
        {"a forged signature", [&] { ASSERT_TRUE(sys::Sign_Folder(Updates(), forger.secret_hex)); }},
        {"no manifest", [&] { fs::remove(Updates() / "Manifest.sha256"); }},
        {"no signature", [&] { fs::remove(Updates() / "Manifest.sha256.sig"); }},
        {"no key set",
         [&] { Registry::Delete_Value(Registry::HKEY_LOCAL_MACHINE, sys::kManifest_Key, sys::kManifest_Key_Value); }},
        {"a changed script", [&] { std::ofstream(Updates() / "System.vts", std::ios::app) << "<Launch>x</Launch>\r\n"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, sys::kManifest_Key, sys::kManifest_Key_Value,
                            keys_.public_hex);
        fs::remove(Log_File());
        boxes_.Clear();
        Script({"<Launch>" + Client_Program() + "</Launch>", "<Version>3.0.1</Version>",
                "<Replace>[HVAPPPATH]Hourvane.html</Replace>"});
        Sign();
        c.spoil();
        EXPECT_EQ(Run_Unsigned(), 2);
        EXPECT_FALSE(Launched(Client(), 200));
        EXPECT_FALSE(fs::exists(Client() / "Hourvane.html"));
        ASSERT_EQ(boxes_.Count(), 1);
        EXPECT_EQ(boxes_.Last().prompt,
                  "The updates folder could not be verified. Please contact your system administrator.");
        EXPECT_EQ(boxes_.Last().buttons, vb::vbExclamation);
        EXPECT_NE(Log().find("An error occurred in sub Main():-\r\n\tDescription: The updates folder could not be "
                             "verified.\r\n"),
                  std::string::npos);
        EXPECT_EQ(Registry_Version(), "3.0");
    }
}

// An environment variable set for one test, put back afterwards.
class Env_Scope {
public:
    Env_Scope(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~Env_Scope() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    Env_Scope(const Env_Scope&) = delete;
    Env_Scope& operator=(const Env_Scope&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The folder of the one private copy a run started from the share (its
// probe writes "launched" beside itself), or nothing.
std::optional<fs::path> Started_Copy(const fs::path& temporary) {
    for (int waited = 0; waited < 30000; waited += 10) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(temporary, ec))
            if (Launched(entry.path(), 0)) return entry.path();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

// Waits until `folder` is gone (at most ten seconds).
bool Gone(const fs::path& folder) {
    for (int waited = 0; waited < 10000; waited += 10) {
        std::error_code ec;
        if (!fs::exists(folder, ec) && !ec) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A program on the share is copied into a private folder, the copy checked,
// and the copy started: the share's file can be swapped after the check
// and the program run is still the one checked.  The copy stays while its
// program runs and goes when it ends, however it ends.
TEST_F(Integrity, AProgramInTheSharedFolderIsLaunchedOnlyWhenListed) {
    hv::test::Temp_Folder temporary("hv-launch-tmp");
    Env_Scope tmpdir("TMPDIR", temporary.Path().string());
    const fs::path program = Signed_Shared_Program();
    ASSERT_FALSE(program.empty());
    Script({"<Version>3.0.1</Version>", "<Launch>\"" + program.string() + "\" --from-share --hold</Launch>"});
    struct Case {
        const char* what;
        bool killed;
    };
    for (const Case c : {Case{"the program ends by itself", false}, Case{"the program is killed", true}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run(), 0);
        const std::optional<fs::path> copy = Started_Copy(temporary.Path());
        ASSERT_TRUE(copy) << "no private copy was started";
        EXPECT_EQ(Read(*copy / "launched"), "started|--from-share|--hold\n");
        EXPECT_EQ(fs::status(*copy).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
        EXPECT_FALSE(fs::exists(share_.File("Programs") / "launched")) << "the share's own file never runs";
        for (int waited = 0; waited < 10000 && !fs::exists(*copy / "running"); waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The launcher has ended its run; the program still runs from its copy.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_TRUE(fs::exists(*copy / "tool")) << "the copy of a running program stays";
        if (c.killed)
            ::kill(std::stoi(Read(*copy / "running")), SIGKILL);
        else
            std::ofstream(*copy / "release") << "";
        EXPECT_TRUE(Gone(*copy)) << "the copy is left behind";
        EXPECT_TRUE(fs::is_empty(temporary.Path()));
    }
    // A changed copy put in its place (the first may still be running, and a
    // running program cannot be written to).
    const fs::path changed = share_.File("Programs") / "tool.changed";
    fs::copy_file(program, changed);
    std::ofstream(changed, std::ios::app) << "tampered";
    fs::rename(changed, program);
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(Launched(share_.File("Programs"), 200));
    EXPECT_TRUE(fs::is_empty(temporary.Path())) << "a copy that fails its check is not kept";
    EXPECT_NE(Log().find("An error occurred launching file '" + program.string() + ":-" + kFailed_Entry_Tail),
              std::string::npos)
        << Log();
    ASSERT_EQ(boxes_.Count(), 2);
    EXPECT_EQ(boxes_.Boxes()[0].prompt,
              "The following files failed their integrity check and were not used:-\r\n\r\n" + program.string());
    EXPECT_EQ(Registry_Version(), "3.0.1");  // the skip rule held; nothing else was written
}

// Whether a process has ended: gone, or a zombie that nobody has reaped
// (its locks ended with it all the same).
bool Ended(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    const size_t name_end = stat.rfind(')');
    if (stat.empty() || name_end == std::string::npos || name_end + 2 >= stat.size()) return true;
    const char state = stat[name_end + 2];
    return state == 'Z' || state == 'X';
}

bool Wait_Ended(pid_t pid) {
    for (int waited = 0; waited < 10000; waited += 10) {
        if (Ended(pid)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A process id the probe wrote beside itself (0 when none).
pid_t Probe_Pid(const fs::path& file) {
    const std::string text = Read(file);
    return text.empty() ? 0 : static_cast<pid_t>(std::stol(text));
}

// Kills a process the test made (through the launcher) when the test ends.
class Kill_At_End {
public:
    ~Kill_At_End() {
        for (const pid_t pid : pids_)
            if (pid > 0 && !Ended(pid)) ::kill(pid, SIGKILL);
    }
    void Add(pid_t pid) { pids_.push_back(pid); }

private:
    std::vector<pid_t> pids_;
};

// Old enough for a launcher's tidy-up to look at it.
void Age(const fs::path& folder) {
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

// The copy's program holds its folder for the whole of its own life: a
// launcher's tidy-up a minute later leaves the folder of a program started
// without the helper beside the launcher, or whose helper was killed, and
// takes it once the program has ended.  A program the copy's program
// started does not keep the folder after it has ended.
TEST_F(Integrity, ARunningProgramKeepsItsFolderWhateverBecameOfItsHelper) {
    hv::test::Temp_Folder temporary("hv-launch-tmp");
    Env_Scope tmpdir("TMPDIR", temporary.Path().string());
    const fs::path program = Signed_Shared_Program();
    ASSERT_FALSE(program.empty());
    // A launcher alone in its folder, run as the real program: the copy of
    // a client's hand-over, without the helper.
    hv::test::Temp_Folder bare("hv-bare-launcher");
    std::error_code linked;
    fs::create_hard_link(HV_QXTIME, bare.File("qxtime"), linked);
    if (linked) fs::copy_file(HV_QXTIME, bare.File("qxtime"));
    const fs::path real_updates = share_.File(HV_QXTIME_UPDATES);
    fs::create_directories(real_updates);

    struct Case {
        const char* what;
        bool helper;        // started through qxtime-run, which is then killed
        const char* extra;  // the program's own arguments beyond --hold
    };
    const Case cases[] = {
        {"started without qxtime-run", false, ""},
        {"its qxtime-run killed", true, ""},
        {"its qxtime-run killed, a program it started still running", true, " --spawn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kill_At_End started;
        const std::string launch = "<Launch>\"" + program.string() + "\" --hold" + c.extra + "</Launch>";
        if (c.helper) {
            Script({"<Version>3.0.1</Version>", launch});
            EXPECT_EQ(Run(), 0);
        } else {
            {
                std::ofstream script(real_updates / "System.vts", std::ios::binary | std::ios::trunc);
                script << "<Version>3.0.1</Version>\r\n" << launch << "\r\n";
            }
            ASSERT_TRUE(sys::Sign_Folder(real_updates, keys_.secret_hex));
            QProcess qxtime;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            qxtime.setProcessEnvironment(environment);
            qxtime.start(QString::fromStdString(bare.File("qxtime").string()), {});
            const bool ended = qxtime.waitForFinished(60000);
            if (!ended) {
                qxtime.kill();
                qxtime.waitForFinished();
            }
            ASSERT_TRUE(ended) << qxtime.readAllStandardError().toStdString();
            EXPECT_EQ(qxtime.exitCode(), 0) << qxtime.readAllStandardError().toStdString();
        }
        const std::optional<fs::path> copy = Started_Copy(temporary.Path());
        ASSERT_TRUE(copy) << "no private copy was started";
        for (int waited = 0; waited < 10000 && !fs::exists(*copy / "running"); waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const pid_t running = Probe_Pid(*copy / "running");
        ASSERT_GT(running, 0);
        started.Add(running);
        const pid_t spawned = Probe_Pid(*copy / "spawned");
        started.Add(spawned);
        if (c.helper) {
            const pid_t helper = Probe_Pid(*copy / "parent");
            ASSERT_GT(helper, 0);
            ASSERT_NE(helper, ::getpid());
            ASSERT_EQ(::kill(helper, SIGKILL), 0);
            ASSERT_TRUE(Wait_Ended(helper));
        }

        Age(*copy);
        modInstaller::Remove_Leftover_Copies();
        EXPECT_TRUE(fs::exists(*copy / "tool")) << "the folder of a running program went";

        std::ofstream(*copy / "release") << "";
        ASSERT_TRUE(Wait_Ended(running));
        if (spawned > 0) {
            EXPECT_FALSE(Ended(spawned)) << "the program it started has ended too soon to tell";
        }
        EXPECT_TRUE(fs::exists(*copy)) << "nobody left to remove it but the next launcher";
        Age(*copy);
        modInstaller::Remove_Leftover_Copies();
        EXPECT_FALSE(fs::exists(*copy)) << "the folder of an ended program stays";
        fs::remove_all(*copy);
    }
}

// A private copy left by a launcher or helper that was killed goes at the
// launcher's next run; one still in use (its folder locked) or just being
// made, and anything else in the temporary folder, stays.
TEST_F(Integrity, ACopyLeftByAnEarlierRunGoesAtTheNextRun) {
    hv::test::Temp_Folder temporary("hv-launch-tmp");
    Env_Scope tmpdir("TMPDIR", temporary.Path().string());
    struct Case {
        const char* name;
        bool old;
        bool in_use;
        bool removed;
    };
    const Case cases[] = {
        {"hv-program.left01", true, false, true},
        {"hv-program.inuse1", true, true, false},
        {"hv-program.young1", false, false, false},
        {"someone-else.old1", true, false, false},
    };
    std::vector<int> locks;
    for (const Case& c : cases) {
        const fs::path folder = temporary.Path() / c.name;
        fs::create_directories(folder);
        std::ofstream(folder / "tool") << "program";
        if (c.old) fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
        if (c.in_use) {
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ASSERT_EQ(::flock(fd, LOCK_SH), 0);
            locks.push_back(fd);
        }
    }
    Installed_Version("3.0.1");
    Script({"<Version>3.0.1</Version>"});
    EXPECT_EQ(Run(), 0);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(temporary.Path() / c.name), !c.removed) << c.name;
    for (const int fd : locks) ::close(fd);
}

}  // namespace
}  // namespace launcher_test
