// The signed manifests: a signed folder verifies and lists its files; a
// changed byte, an unlisted file, a forged or missing signature, a missing
// key and a malformed line all refuse; the checked copy puts only the bytes
// the manifest names in place.  Staged copies and waited children too.
#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "registry/Registry.h"
#include "sys/Manifest.h"
#include "sys/Program.h"
#include "sys/Staged_File.h"
#include "testkit/Settings_Scope.h"
#include "testkit/Temp_Folder.h"

namespace {

namespace fs = std::filesystem;

// Every test starts from its own key pair, a signed shared folder and a separate client folder, as
// the test framework builds the fixture anew each time. The members are ready before the
// constructor's body runs, so it can write and sign at once.
class Signed_Folder : public ::testing::Test {
protected:
    Signed_Folder() {
        share_.Write("qxtime", "the launcher's bytes");
        share_.Write("hvapp", std::string(300000, 'h'));
        EXPECT_TRUE(sys::Sign_Folder(share_.Path(), keys_.secret_hex));
    }

    // Reads the folder again on each call, so a test that has changed the share or its manifest
    // sees the new state and not an earlier answer.
    sys::Manifest Load() const { return sys::Manifest::Load(share_.Path(), keys_.public_hex); }

    sys::Key_Pair keys_ = sys::Make_Key_Pair();
    hv::test::Temp_Folder share_{"hv-share"};
    hv::test::Temp_Folder client_{"hv-client"};
};

TEST_F(Signed_Folder, ListsEveryFileWithItsDigest) {
    const sys::Manifest manifest = Load();
    ASSERT_EQ(manifest.State(), sys::Manifest::Status::Verified);
    EXPECT_TRUE(manifest.Lists("qxtime"));
    EXPECT_TRUE(manifest.Lists("hvapp"));
    EXPECT_FALSE(manifest.Lists(sys::kManifest_File));
    EXPECT_TRUE(manifest.Matches("qxtime", sys::Sha256("the launcher's bytes")));
    EXPECT_FALSE(manifest.Matches("qxtime", sys::Sha256("other bytes")));
    // The digest is a right one, but it belongs to the other file: a match must tie the digest to
    // the name.
    EXPECT_FALSE(manifest.Matches("hvapp", sys::Sha256("the launcher's bytes")));
    // sha256sum's own line form.
    const std::string text = share_.Read(std::string(sys::kManifest_File));
    const sys::Sha256_Digest digest = sys::Sha256("the launcher's bytes");
    EXPECT_NE(text.find(sys::To_Hex(digest.data(), digest.size()) + "  qxtime\n"), std::string::npos) << text;
}

TEST_F(Signed_Folder, RefusesWhatIsNotSignedByTheKey) {
    struct Case {
        const char* what;
        // The spoiling step returns nothing because ASSERT_TRUE needs a void function. A failed
        // assertion inside it leaves only that step, not the whole test.
        std::function<void()> spoil;
        std::string key;
        sys::Manifest::Status state;
    };
    // This pair makes a signature that is sound in itself, so its case shows that the signer must
    // be the expected one.
    const sys::Key_Pair other = sys::Make_Key_Pair();
    const std::string manifest_name(sys::kManifest_File);
    const std::string signature_name(sys::kManifest_Signature_File);
    const Case cases[] = {
        {"no key", [] {}, "", sys::Manifest::Status::No_Key},
        {"a key that is not one", [] {}, "abcd", sys::Manifest::Status::No_Key},
        {"another signer", [&] { ASSERT_TRUE(sys::Sign_Folder(share_.Path(), other.secret_hex)); }, keys_.public_hex,
         sys::Manifest::Status::Bad_Signature},
        {"a line added",
         [&] {
             // The added line is well formed, with 64 hexadecimal digits, two blanks and a name.
             // Only the signature can give it away, so the state is Bad_Signature and not
             // Malformed.
             std::ofstream(share_.File(manifest_name), std::ios::app)
                 << std::string(64, 'a') << "  extra\n";
         },
         keys_.public_hex, sys::Manifest::Status::Bad_Signature},
        {"no signature", [&] { fs::remove(share_.File(signature_name)); }, keys_.public_hex,
         sys::Manifest::Status::Missing},
        {"no manifest", [&] { fs::remove(share_.File(manifest_name)); }, keys_.public_hex,
         sys::Manifest::Status::Missing},
        {"a signature that is not hexadecimal", [&] { share_.Write(signature_name, "signed, honestly"); },
         keys_.public_hex, sys::Manifest::Status::Bad_Signature},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Signing again before each case writes back the manifest and signature that the case
        // before may have changed or removed, so the cases do not depend on their order.
        ASSERT_TRUE(sys::Sign_Folder(share_.Path(), keys_.secret_hex));
        c.spoil();
        const sys::Manifest manifest = sys::Manifest::Load(share_.Path(), c.key);
        EXPECT_EQ(manifest.State(), c.state);
        // The file in the share is still the right one, yet a manifest that was not verified must
        // answer no to every question about it.
        EXPECT_FALSE(manifest.Lists("qxtime"));
        EXPECT_FALSE(manifest.Matches("qxtime", sys::Sha256("the launcher's bytes")));
    }
}

TEST_F(Signed_Folder, ASignedButMalformedManifestIsRefusedWhole) {
    const sys::Sha256_Digest digest = sys::Sha256("the launcher's bytes");
    const std::string good = sys::To_Hex(digest.data(), digest.size()) + "  qxtime\n";
    // Two of the cases begin with a good line for qxtime, so the check that it is not listed shows
    // that lines read before the bad one are dropped as well.
    const std::pair<const char*, std::string> cases[] = {
        {"a line not of the form", good + "not a digest  hvapp\n"},
        {"one blank only", sys::To_Hex(digest.data(), digest.size()) + " qxtime\n"},
        {"two digests for one name", good + std::string(64, '0') + "  qxtime\n"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        // The text is signed with the right key, so the signature holds and the form of the lines
        // is the only ground for refusal.
        ASSERT_TRUE(sys::Write_Signed_Manifest(share_.Path(), text, keys_.secret_hex));
        const sys::Manifest manifest = Load();
        EXPECT_EQ(manifest.State(), sys::Manifest::Status::Malformed);
        EXPECT_FALSE(manifest.Lists("qxtime"));
    }
    // The binary-mode marker and CR LF line ends are sha256sum's too.
    ASSERT_TRUE(sys::Write_Signed_Manifest(
        share_.Path(), sys::To_Hex(digest.data(), digest.size()) + " *qxtime\r\n\n", keys_.secret_hex));
    // The asterisk and the carriage return must not become part of the name, and the empty last
    // line must not count as malformed.
    EXPECT_TRUE(Load().Matches("qxtime", digest));
}

TEST_F(Signed_Folder, TheKeyComesFromTheMachineSetting) {
    hv::test::Settings_Scope settings;
    // Without a key argument, Load looks to the machine setting. None has been written in this
    // scope yet, so the answer is No_Key even though the folder is properly signed.
    EXPECT_EQ(sys::Manifest::Load(share_.Path()).State(), sys::Manifest::Status::No_Key);
    ASSERT_TRUE(Registry::Set_Value(Registry::HKEY_LOCAL_MACHINE, sys::kManifest_Key, sys::kManifest_Key_Value,
                                    keys_.public_hex));
    EXPECT_TRUE(sys::Manifest::Load(share_.Path()).Verified());
}

TEST_F(Signed_Folder, TheCheckedCopyPutsOnlyListedBytesInPlace) {
    const fs::path target = client_.Write("qxtime", "old launcher");
    EXPECT_EQ(sys::Replace_Verified_File(Load(), "qxtime", target), sys::Integrity::Passed);
    EXPECT_EQ(client_.Read("qxtime"), "the launcher's bytes");

    // A changed byte after signing.
    client_.Write("qxtime", "old launcher");
    // The new text has the same length as the signed one and differs in its last letter, so a
    // comparison of sizes would not notice it.
    share_.Write("qxtime", "the launcher's bytez");
    EXPECT_EQ(sys::Replace_Verified_File(Load(), "qxtime", target), sys::Integrity::Failed);
    EXPECT_EQ(client_.Read("qxtime"), "old launcher");
    // A file the manifest does not list.
    share_.Write("unlisted", "x");
    EXPECT_EQ(sys::Replace_Verified_File(Load(), "unlisted", client_.File("unlisted")), sys::Integrity::Failed);
    EXPECT_FALSE(fs::exists(client_.File("unlisted")));
    // Listed, but gone from the folder.
    fs::remove(share_.File("hvapp"));
    // Not_Copied is kept apart from Failed: the name is listed, but there were no bytes to
    // compare.
    EXPECT_EQ(sys::Replace_Verified_File(Load(), "hvapp", client_.File("hvapp")), sys::Integrity::Not_Copied);
    // Nothing is left behind beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(client_.Path()), fs::directory_iterator()), 1);
}

TEST(StagedFile, DigestsTheBytesItWroteAndLeavesNothingUncommitted) {
    hv::test::Temp_Folder temp;
    // 614407 bytes are two full buffers of 262144 and a rest of 90119, so the digest has to be
    // carried over several reads and a short last one.
    const std::string bytes(600 * 1024 + 7, 'q');
    const fs::path from = temp.Write("from", bytes);
    // 0700 differs from the 0600 of a fresh temporary file, so the later check of the mode can
    // pass only if the copy took it from the source.
    fs::permissions(from, fs::perms::owner_all);
    {
        sys::Staged_File staged(from, temp.File("to"));
        ASSERT_TRUE(staged.Ok());
        EXPECT_EQ(staged.Digest(), sys::Sha256(bytes));
        // Reading the copy back from disk shows that the digest taken on the way describes what
        // was really stored.
        EXPECT_EQ(sys::Sha256_Of_File(staged.Temporary()), sys::Sha256(bytes));
        EXPECT_FALSE(fs::exists(temp.File("to")));
    }
    // The block's end destroyed the uncommitted copy, so only the source is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1);
    sys::Staged_File staged(from, temp.File("to"));
    // Ok need not be asked first, because Commit itself returns false when the copy failed.
    ASSERT_TRUE(staged.Commit());
    EXPECT_EQ(temp.Read("to"), bytes);
    EXPECT_EQ(fs::status(temp.File("to")).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_FALSE(sys::Staged_File(temp.File("missing"), temp.File("to")).Ok());
    // Opening a folder for reading succeeds, so this refusal comes from the check for a regular
    // file.
    EXPECT_FALSE(sys::Staged_File(temp.Path(), temp.File("to")).Ok());  // a folder
}

TEST(RunProgram, WaitsForTheExitCodeAndKillsWhatOverstays) {
    using Outcome = sys::Run_Result::Outcome;
    // What ends by itself is given far longer than a busy machine takes to
    // start a shell; the hung one is cut long before its sleep would end.
    constexpr int kAmple_Ms = 60000;
    const sys::Run_Result three = sys::Run_Program("/bin/sh", {"-c", "exit 3"}, kAmple_Ms);
    EXPECT_EQ(three.outcome, Outcome::Exited);
    EXPECT_EQ(three.exit_code, 3);
    const auto start = std::chrono::steady_clock::now();
    // The limit is 200 ms against a sleep of 120 s. An end within 60 s therefore proves that the
    // program was cut short, and still leaves a slow machine plenty of room.
    const sys::Run_Result hung = sys::Run_Program("/bin/sh", {"-c", "sleep 120"}, 200);
    EXPECT_EQ(hung.outcome, Outcome::Killed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    // The shell sends the signal to itself, as $$ is its own process id. Death by a signal must be
    // told apart from an exit code and from being killed for overstaying.
    EXPECT_EQ(sys::Run_Program("/bin/sh", {"-c", "kill -SEGV $$"}, kAmple_Ms).outcome, Outcome::Crashed);
    EXPECT_EQ(sys::Run_Program("/nonexistent/program", {}, 100).outcome, Outcome::Not_Started);
}

}  // namespace
