// The file database under a running desktop: a deleted folder (or a file
// replaced under the same name) used to go unnoticed, with every later save
// reported as done and lost.  Each write transaction now checks that the
// file is still the one opened.  And a folder that cannot be written is
// named as such instead of "attempt to write a readonly database".
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ado/Connection.h"
#include "testkit/Raised_Error.h"
#include "testkit/Temp_Folder.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace {

namespace fs = std::filesystem;
using hv::test::Raised_Error;

class File_Guard : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder_);
        cn_.Open("Provider=HVFile;Create=1;Data Source=" + file_.string());
        cn_.Execute("CREATE TABLE tblItems (ItemID INTEGER PRIMARY KEY, ItemName TEXT)");
        Save(1);
    }

    void Save(long id) {
        cn_.BeginTrans();
        cn_.Execute("INSERT INTO tblItems (ItemID, ItemName) VALUES (?, 'x')",
                    {ado::CreateParameter("", ado::adInteger, vb::Variant(id))});
        cn_.CommitTrans();
    }

    hv::test::Temp_Folder temp_{"hv-guard"};
    fs::path folder_ = temp_.File("data");
    fs::path file_ = folder_ / "Hourvane.db";
    ado::Connection cn_;
};

TEST_F(File_Guard, ADeletedFolderFailsTheNextSaveInsteadOfLosingIt) {
    fs::remove_all(folder_);
    const vb::Error e = Raised_Error([&] { Save(2); });
    EXPECT_EQ(e.number, ado::adErrUnspecified);
    EXPECT_EQ(e.description, "The database file " + file_.string() +
                                 " has been deleted, moved or replaced since it was opened, so nothing can be saved "
                                 "to it. Put the file back and start the program again.");
    EXPECT_EQ(cn_.TransactionLevel(), 0);
    // It keeps failing: nothing is ever reported as saved.
    EXPECT_EQ(Raised_Error([&] { Save(3); }).number, ado::adErrUnspecified);
}

TEST_F(File_Guard, AFileReplacedUnderTheSameNameIsNotWrittenEither) {
    const fs::path moved = temp_.File("elsewhere.db");
    fs::rename(file_, moved);
    fs::copy_file(moved, file_);  // a new inode under the old name
    EXPECT_EQ(Raised_Error([&] { Save(2); }).number, ado::adErrUnspecified);
}

TEST_F(File_Guard, AFolderDeletedInsideASaveFailsItsCommit) {
    cn_.BeginTrans();
    cn_.Execute("INSERT INTO tblItems (ItemID, ItemName) VALUES (2, 'x')");
    fs::remove_all(folder_);
    const vb::Error e = Raised_Error([&] { cn_.CommitTrans(); });
    EXPECT_EQ(e.number, ado::adErrUnspecified);
    EXPECT_NE(e.description.find("has been deleted, moved or replaced"), std::string::npos) << e.description;
    cn_.RollbackTrans();  // the caller's trap
    EXPECT_EQ(cn_.TransactionLevel(), 0);
}

TEST_F(File_Guard, AFileLeftWhereItWasGoesOnSaving) {
    Save(2);
    Save(3);
    EXPECT_EQ(vb::CLng(cn_.Execute("SELECT COUNT(*) FROM tblItems")[0]), 3);
}

// The database's folder may not be written by the user who runs the
// program.  Root may write anywhere, so the opening runs in a child that
// takes the "nobody" account.
TEST(File_Guard_Readonly, AFolderThatCannotBeWrittenIsNamedAsSuch) {
    hv::test::Temp_Folder temp("hv-readonly");
    const fs::path folder = temp.File("data");
    fs::create_directories(folder);
    const fs::path file = folder / "Hourvane.db";
    {
        ado::Connection cn;
        cn.Open("Provider=HVFile;Create=1;Data Source=" + file.string());
        cn.Execute("CREATE TABLE tblItems (ItemID INTEGER PRIMARY KEY)");
        cn.Close();
    }
    const uid_t nobody = 65534;
    if (geteuid() == 0) {
        // The file is the account's own; only the folder is closed to it.
        ASSERT_EQ(::chown(file.c_str(), nobody, nobody), 0);
        ::chmod(temp.Path().c_str(), 0755);
    }
    ::chmod(folder.c_str(), 0555);

    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe_fds[0]);
        if (geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(3);
        std::string said = "(no error)";
        try {
            ado::Connection cn;
            cn.Open("Provider=HVFile;Data Source=" + file.string());
            cn.BeginTrans();
            cn.Execute("INSERT INTO tblItems (ItemID) VALUES (1)");
            cn.CommitTrans();
        } catch (const vb::Error& e) {
            said = e.description;
        }
        const ssize_t n = ::write(pipe_fds[1], said.data(), said.size());
        ::_exit(n < 0 ? 4 : 0);
    }
    ::close(pipe_fds[1]);
    std::string said;
    char buf[512];
    for (ssize_t n; (n = ::read(pipe_fds[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(folder.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(said.rfind("The folder of the database, " + folder.string() + ", cannot be written, so nothing can be "
                         "saved (",
                         0),
              0u)
        << said;
}

}  // namespace
