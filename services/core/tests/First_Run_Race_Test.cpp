// The set-up program as administrators start it, on both engines: several
// copies started at the same moment on an empty database (each desktop of
// an office, or "./hv run" twice) make the data source once and whole, the
// schema once and one administrator, and every other copy is told in words
// that the database was made; and the password asked on a terminal that is
// only the program's standard input, as "su - account -c" leaves it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "database/Schema.h"
#include "registry/Registry.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "services/core/Password_Hash.h"
#include "services/core/clsSystemManager.h"
#include "services/core/tests/Set_Up_Program_Run.h"
#include "testkit/Database_Fixture.h"
#include "testkit/Odbc_Config_Scope.h"
#include "testkit/Settings_Scope.h"
#include "testkit/Temp_Folder.h"
#include "vb/Convert.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using core_test::Contains;

std::string Read_File(const fs::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

size_t Count_Of(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// This process's environment without a password, and `more`.
struct Environment {
    explicit Environment(const std::vector<std::string>& more) {
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "HOURVANE_ADMIN_PASSWORD=", 24) != 0) texts.emplace_back(*e);
        texts.insert(texts.end(), more.begin(), more.end());
        for (std::string& e : texts) pointers.push_back(e.data());
        pointers.push_back(nullptr);
    }
    std::vector<std::string> texts;
    std::vector<char*> pointers;
};

struct Program_Run {
    int status = -1;     // the exit status, -1 when it did not exit
    std::string output;  // standard output and error together
};

// Waits for a child, for at most `limit`; kills it when it runs longer.
int Wait_For(pid_t child, Clock::time_point deadline) {
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0) return -1;
        if (Clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Starts `count` copies of the set-up program at the same moment: each is
// made and held at a gate until all are there.  Each runs in a session of
// its own with no terminal, its output in a file of `folder`.
std::vector<Program_Run> Run_Together(int count, const std::vector<std::string>& more_environment,
                                      const fs::path& folder) {
    Environment environment(more_environment);
    char program[] = HV_FIRST_RUN;
    char* argv[] = {program, nullptr};
    int gate[2];
    if (::pipe2(gate, O_CLOEXEC) != 0) return {};
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const std::string output = (folder / ("run" + std::to_string(i) + ".out")).string();
        const pid_t child = ::fork();
        if (child == 0) {
            ::setsid();
            const int nothing = ::open("/dev/null", O_RDONLY);
            const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(nothing, 0);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::close(gate[1]);
            char ignored;
            while (::read(gate[0], &ignored, 1) < 0 && errno == EINTR) {
            }
            ::execve(program, argv, environment.pointers.data());
            ::_exit(127);
        }
        children.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);  // all go
    const Clock::time_point deadline = Clock::now() + std::chrono::minutes(4);
    std::vector<Program_Run> runs;
    for (size_t i = 0; i < children.size(); ++i) {
        Program_Run run;
        run.status = Wait_For(children[i], deadline);
        run.output = Read_File(folder / ("run" + std::to_string(i) + ".out"));
        runs.push_back(std::move(run));
    }
    return runs;
}

// The user's data sources for other programs, which a set-up keeps.
const std::string kOther_Entries =
    "# kept by hand\n[Accounts]\nDriver=SQLite3\nDatabase=/srv/ledger.db\n\n[Reports]\nDriver=PostgreSQL Unicode\n"
    "Servername=reports.example\n";

class First_Run_Race : public core_test::Set_Up_Program_Test {
protected:
    long Count(ado::Connection& cn, const std::string& sql) { return vb::CLng(cn.Execute(sql).Fields(0).Value()); }
};

TEST_P(First_Run_Race, SetUpsStartedTogetherMakeTheDataSourceTheSchemaAndTheAdministratorOnce) {
    constexpr int kRounds = 3;
    constexpr int kTogether = 5;
    const hvdb::Schema schema = QX_Schema();
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        hv::test::Temp_Folder folder("hv-race");
        setenv("XDG_DATA_HOME", (folder.Path() / "data").c_str(), 1);
        { std::ofstream(odbc_.User_File()) << kOther_Entries; }
        // The file engine starts with no HourMill at all; a server's
        // desktops share a data source naming an empty database.
        std::optional<hv::test::Test_Database> server;
        if (Kind() != ado::dbAccess) {
            server.emplace(GetParam());
            std::string error;
            ASSERT_TRUE(odbcconfig::Write_Data_Source(server->Data_Source("HourMill", true), false, &error)) << error;
        }

        const std::vector<Program_Run> runs =
            Run_Together(kTogether, {"HOURVANE_ADMIN_PASSWORD=Start-123"}, folder.Path());
        int made = 0;
        for (const Program_Run& run : runs) {
            EXPECT_EQ(run.status, 0) << run.output;
            if (Contains(run.output, "database ready, first administrator Admin")) {
                ++made;
                continue;
            }
            // The others are told that it was made, in words.
            EXPECT_TRUE(Contains(run.output, "another set-up made the database while this one waited for it") ||
                        Contains(run.output, "the database is set up already; nothing was changed"))
                << run.output;
            for (const char* raw : {"already exists", "UNIQUE", "duplicate key", "collation", "(-2147"})
                EXPECT_FALSE(Contains(run.output, raw)) << run.output;
        }
        EXPECT_EQ(made, 1);

        // One entry, whole, beside the user's others.
        const std::string ini = Read_File(odbc_.User_File());
        EXPECT_EQ(ini.substr(0, kOther_Entries.size()), kOther_Entries);
        EXPECT_EQ(Count_Of(ini, "[HourMill]"), 1u) << ini;
        const auto source = odbcconfig::Find_Data_Source("HourMill");
        ASSERT_TRUE(source) << ini;
        EXPECT_EQ(odbcconfig::Kind_Of_Driver(source->driver), Kind()) << ini;
        if (!server) {
            EXPECT_EQ(source->database, (folder.Path() / "data" / "hourvane" / "Hourvane.db").string());
        }

        // The schema once, its seed rows once, one administrator.
        clsSystemManager sm;
        ASSERT_TRUE(sm.Create_Database_Connection(Kind(), "Hourvane"));
        ado::Connection& cn = *sm.DatabaseConnection();
        EXPECT_EQ(hvdb::Database_Tables(cn, Kind()).size(), schema.Tables().size() + 1);
        EXPECT_EQ(Count(cn, "SELECT COUNT(*) FROM tblUsers"), 1);
        EXPECT_EQ(Count(cn, "SELECT COUNT(*) FROM " + std::string(hvdb::kStored_Query_Table)),
                  static_cast<long>(schema.Queries().size()));
        long id = 0;
        EXPECT_EQ(sm.Login("admin", "start-123", id), 1);
        sm.LogOut(id, 0);
        sm.Close_Database_Connection();
        General::Drop_Connection();
    }
}

// ---- the password question ---------------------------------------------

struct Terminal_Run {
    int status = -1;
    std::string output;        // all the terminal showed
    int questions = 0;         // prompts answered
    bool echo_was_on = false;  // at any prompt
};

// Runs the set-up program on a pseudo-terminal that is its standard input,
// output and error but not its controlling terminal (a session of its
// own, the terminal never made its own), as "su - account -c" runs it, and
// answers each password question with `password`.
Terminal_Run Run_On_Standard_Input_Terminal(const std::string& password) {
    Terminal_Run run;
    int master = -1, slave = -1;
    char name[128] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) return run;
    Environment environment({});
    char program[] = HV_FIRST_RUN;
    char* argv[] = {program, nullptr};
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();  // no controlling terminal, and none taken: no TIOCSCTTY
        ::dup2(slave, 0);
        ::dup2(slave, 1);
        ::dup2(slave, 2);
        ::close(master);
        ::close(slave);
        ::execve(program, argv, environment.pointers.data());
        ::_exit(127);
    }
    ::close(slave);
    const Clock::time_point deadline = Clock::now() + std::chrono::minutes(2);
    size_t answered_upto = 0;
    for (;;) {
        pollfd wait{master, POLLIN, 0};
        const int left =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (left <= 0 || ::poll(&wait, 1, left) <= 0) break;
        char buffer[1024];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;  // EIO: the program has ended and closed the terminal
        run.output.append(buffer, static_cast<size_t>(n));
        for (const char* question : {"Password for the first administrator, Admin: ", "Type it again: "}) {
            const size_t at = run.output.find(question, answered_upto);
            if (at == std::string::npos) continue;
            answered_upto = at + std::strlen(question);
            // The terminal as the program left it while asking.
            const int look = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
            termios settings{};
            if (look >= 0 && ::tcgetattr(look, &settings) == 0 && (settings.c_lflag & ECHO)) run.echo_was_on = true;
            if (look >= 0) ::close(look);
            const std::string answer = password + "\n";
            if (::write(master, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) break;
            ++run.questions;
        }
    }
    ::close(master);
    run.status = Wait_For(child, deadline);
    return run;
}

class First_Run_Question : public First_Run_Race {};

TEST_P(First_Run_Question, ThePasswordIsAskedOnAStandardInputThatIsATerminal) {
    hv::test::Temp_Folder data("hv-data");
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    std::string error;
    ASSERT_TRUE(odbcconfig::Write_Data_Source(Db().Data_Source("HourMill", true), true, &error)) << error;

    const Terminal_Run run = Run_On_Standard_Input_Terminal("Start-123");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.questions, 2) << run.output;
    EXPECT_FALSE(run.echo_was_on);
    EXPECT_FALSE(Contains(run.output, "Start-123")) << "the password was echoed: " << run.output;
    EXPECT_TRUE(Contains(run.output, "database ready, first administrator Admin")) << run.output;
    clsSystemManager sm;
    ASSERT_TRUE(sm.Create_Database_Connection(Kind(), "Hourvane"));
    long id = 0;
    EXPECT_EQ(sm.Login("admin", "START-123", id), 1);
    sm.LogOut(id, 0);
    sm.Close_Database_Connection();
}

TEST_P(First_Run_Question, WithNoTerminalToAskOnItSaysHowToGiveThePassword) {
    hv::test::Temp_Folder folder("hv-data");
    setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    std::string error;
    ASSERT_TRUE(odbcconfig::Write_Data_Source(Db().Data_Source("HourMill", true), true, &error)) << error;
    const std::vector<Program_Run> runs = Run_Together(1, {}, folder.Path());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].status, 1) << runs[0].output;
    EXPECT_TRUE(Contains(runs[0].output, "there is no terminal to ask on")) << runs[0].output;
    EXPECT_TRUE(Contains(runs[0].output, "HOURVANE_ADMIN_PASSWORD")) << runs[0].output;
    EXPECT_TRUE(hvdb::Database_Tables(*Connection(), Kind()).empty()) << "nothing was made";
}

INSTANTIATE_TEST_SUITE_P(Engines, First_Run_Race, hv::test::All_Engines(), hv::test::Engine_Test_Name);
INSTANTIATE_TEST_SUITE_P(Engines, First_Run_Question, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
