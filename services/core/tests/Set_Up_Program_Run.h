// Running the built set-up program hv_first_run as an administrator does,
// for tests that judge it by its exit status and its words: in a session
// of its own with nothing on standard input, so a question it should not
// ask fails it instead of waiting.  And the fixture such tests share: a
// database without the schema, the data sources and settings in
// temporary files, and passwords hashed at the cheapest cost, in the test
// and in the program alike.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "registry/Registry.h"
#include "services/core/General.h"
#include "services/core/Password_Hash.h"
#include "testkit/Database_Fixture.h"
#include "testkit/Odbc_Config_Scope.h"
#include "testkit/Settings_Scope.h"

extern char** environ;

namespace core_test {

struct Program_Run {
    int status = -1;     // the exit status, -1 when it did not exit
    std::string output;  // standard output and error together
};

// The environment is the test's own without HOURVANE_ADMIN_PASSWORD, and
// then `more_environment`.
inline Program_Run Run_Set_Up_Program(const std::vector<std::string>& more_environment) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "HOURVANE_ADMIN_PASSWORD=", 24) != 0) environment.emplace_back(*e);
    environment.insert(environment.end(), more_environment.begin(), more_environment.end());
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    char program[] = HV_FIRST_RUN;
    char* argv[] = {program, nullptr};

    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, 0);
        ::dup2(pipe_ends[1], 1);
        ::dup2(pipe_ends[1], 2);
        ::execve(program, argv, envp.data());
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    Program_Run run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, n);
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class Set_Up_Program_Test : public hv::test::Database_Test {
protected:
    Set_Up_Program_Test() : Database_Test(/*with_schema=*/false) {
        Password_Hash::Override_Cost(Password_Hash::Minimum_Cost());
    }

    void SetUp() override {
        Database_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        unsetenv("HOURVANE_ADMIN_PASSWORD");
        const Password_Hash::Cost cheapest = Password_Hash::Minimum_Cost();
        Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane\\Security", "PasswordOpsLimit",
                            std::to_string(cheapest.ops_limit));
        Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Hourvane\\Security", "PasswordMemLimit",
                            std::to_string(cheapest.mem_limit));
    }

    void TearDown() override {
        General::Drop_Connection();
        Database_Test::TearDown();
    }

    hv::test::Odbc_Config_Scope odbc_;
    hv::test::Settings_Scope settings_;
};

}  // namespace core_test
