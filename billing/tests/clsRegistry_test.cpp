// clsRegistry over private settings stores: the edge cases of the class as
// one table, each case seeding the machine's store, acting on a fresh
// object and describing what it saw; and a store the user may not write.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "billing/clsRegistry.h"
#include "registry/Registry.h"
#include "testkit/Raised_Error.h"
#include "testkit/Settings_Scope.h"
#include "vb/MsgBox.h"

namespace {

using QX_Billing::clsRegistry;
using Registry::HKEY_LOCAL_MACHINE;

constexpr const char* kKey = "SOFTWARE\\Billing Test";

// The values and subkeys an object loaded: "name=data,...|sub,...#values/subkeys".
std::string Loaded(const clsRegistry& r) {
    std::string text;
    // The index goes in as a 16-bit integer Variant, which GetValue takes as a position. A text
    // Variant would be looked up as a value's name.
    for (std::int16_t i = 0; i < r.ValueCount(); ++i)
        text += (i ? "," : "") + r.GetName(i) + "=" + r.GetValue(vb::Variant(i));
    text += "|";
    for (std::int16_t i = 0; i < r.SubKeyCount(); ++i) text += (i ? "," : "") + r.GetSubKey(i);
    return text + "#" + std::to_string(r.ValueCount()) + "/" + std::to_string(r.SubKeyCount());
}

std::string Error_Text(const vb::Error& e) {
    return std::to_string(e.number) + " " + e.source + ": " + e.description;
}

// The seed runs before the object exists and act then works on the new object. What act saw comes
// back as one text, so a single comparison covers several facts, and behaviour is printed when it
// fails.
struct Registry_Case {
    const char* behaviour;
    std::function<void()> seed;
    std::function<std::string(clsRegistry&)> act;
    std::string expected;
};

// The number stands between the two texts, so skipping it must close the gap: Second moves up to
// position 1. Its data is empty, and it must be listed all the same.
void Seed_Three_Values() {
    Registry::Set_Value(HKEY_LOCAL_MACHINE, kKey, "First", "one");
    Registry::Set_DWord(HKEY_LOCAL_MACHINE, kKey, "Number", 7);
    Registry::Set_Value(HKEY_LOCAL_MACHINE, kKey, "Second", "");
}

// Writing a value three levels down also creates the keys on the way, Alpha and Inner. The key
// itself gets no value, so it loads as "|Alpha,Beta#0/2".
void Seed_Tree() {
    Registry::Set_Value(HKEY_LOCAL_MACHINE, std::string(kKey) + "\\Alpha\\Inner\\Deep", "v", "1");
    Registry::Set_Value(HKEY_LOCAL_MACHINE, std::string(kKey) + "\\Beta", "v", "2");
}

// Setting the path loads the key at once, so no Refresh is needed before reading the lists.
std::string Load_Key(clsRegistry& r) {
    r.Key(kKey);
    return Loaded(r);
}

const Registry_Case kCases[] = {
    {"string values are listed in order and a numeric value is skipped", Seed_Three_Values, Load_Key,
     "First=one,Second=|#2/0"},
    {"a value is found by name in any case; an unknown name reads empty", Seed_Three_Values,
     [](clsRegistry& r) {
         r.Key(kKey);
         // Position 5 lies past the two loaded values and reads empty like the unknown name, so
         // the text ends in two bare separators: "one/one//".
         return r.GetValue(vb::Variant("FIRST")) + "/" + r.GetValue(vb::Variant("first")) + "/" +
                r.GetValue(vb::Variant("Missing")) + "/" + r.GetValue(vb::Variant(std::int16_t{5}));
     },
     "one/one//"},
    {"a missing key is created by a load with AutoCreate on, and is empty", [] {},
     [](clsRegistry& r) {
         // The load stands in a statement of its own because it is what creates the key. Inside
         // one sum of texts C++ does not fix which operand is evaluated first, so the existence
         // check could run before the load.
         const std::string loaded = Load_Key(r);
         return loaded + " exists=" + std::to_string(Registry::Key_Exists(HKEY_LOCAL_MACHINE, kKey));
     },
     "|#0/0 exists=1"},
    {"a missing key with AutoCreate off raises and keeps the path", [] {},
     [](clsRegistry& r) {
         // AutoCreate has to be off before the path is set, since setting the path already opens
         // the key.
         r.AutoCreate(false);
         const vb::Error e = hv::test::Raised_Error([&] { r.Key(kKey); });
         return Error_Text(e) + " key=" + r.Key() +
                " exists=" + std::to_string(Registry::Key_Exists(HKEY_LOCAL_MACHINE, kKey));
     },
     "-2147220991 GetKeyInfo: Unable to open Key key=SOFTWARE\\Billing Test exists=0"},
    {"loading again gives the same lists, not doubled ones", Seed_Three_Values,
     [](clsRegistry& r) {
         const std::string first = Load_Key(r);
         // A reload must clear the old lists first. If it only added to them, the text would show
         // First and Second twice and the count 4.
         r.Refresh();
         return first == Loaded(r) ? Loaded(r) : first + " then " + Loaded(r);
     },
     "First=one,Second=|#2/0"},
    {"subkeys from 0; the subkey count itself reads empty", Seed_Tree,
     [](clsRegistry& r) {
         r.Key(kKey);
         // With two subkeys the valid positions are 0 and 1. Position 2 and position -1 both read
         // as empty text and raise nothing.
         return Loaded(r) + " [" + r.GetSubKey(r.SubKeyCount()) + "][" + r.GetSubKey(-1) + "]";
     },
     "|Alpha,Beta#0/2 [][]"},
    {"DeleteKey removes a nested tree; a missing subkey gives False", Seed_Tree,
     [](clsRegistry& r) {
         r.Key(kKey);
         // Alpha has a key below it and that one has another, so the deletion must go down the
         // whole tree. The results print as "10", true for Alpha and false for the missing Gamma.
         const bool deleted = r.DeleteKey("Alpha");
         const bool missing = r.DeleteKey("Gamma");
         r.Refresh();
         return std::to_string(deleted) + std::to_string(missing) + " " + Loaded(r) + " deep=" +
                std::to_string(Registry::Key_Exists(HKEY_LOCAL_MACHINE, std::string(kKey) + "\\Alpha\\Inner\\Deep"));
     },
     "10 |Beta#0/1 deep=0"},
    {"Create with another name moves to the subkey; again with its path creates nothing new", [] {},
     [](clsRegistry& r) {
         r.Key(kKey);
         // The first Create takes its name below the current key and moves the object there. The
         // second gets the full path of that same key: had it been taken as a name below it, the
         // reload would list a subkey, but it shows "#1/0".
         const int first = r.Create("Child", vb::Variant("Name"), "value");
         const std::string path = r.Key();
         const int second = r.Create(path);
         r.Refresh();
         return std::to_string(first) + std::to_string(second) + " " + path + " " + Loaded(r);
     },
     "-1-1 SOFTWARE\\Billing Test\\Child Name=value|#1/0"},
    {"SetValue by column writes under that value's name; DeleteValue reloads", Seed_Three_Values,
     [](clsRegistry& r) {
         r.Key(kKey);
         // Position 0 is First, so "uno" lands under that name. Later "second" finds Second in
         // spite of the small letter, and the lists shrink without a Refresh; deleting it again
         // gives False, hence "10".
         const bool set = r.SetValue(vb::Variant(std::int16_t{0}), "uno");
         r.Refresh();
         const std::string after_set = Loaded(r);
         const bool deleted = r.DeleteValue("second");
         const bool again = r.DeleteValue("second");
         return std::to_string(set) + " " + after_set + " " + std::to_string(deleted) + std::to_string(again) +
                " " + Loaded(r);
     },
     "1 First=uno,Second=|#2/0 10 First=uno|#1/0"},
    {"ValueCount cannot be set", [] {},
     [](clsRegistry& r) { return Error_Text(hv::test::Raised_Error([&] { r.ValueCount(std::int16_t{3}); })); },
     "-2147220985 CRegistry.Let ValueCount: The Let Property is not available"},
    {"a new object points at the machine's hive with AutoCreate on and Default empty", [] {},
     [](clsRegistry& r) {
         // Setting Default leaves no trace, as it reads back empty. The root prints as a negative
         // number because the machine hive's handle, 0x80000002, is shown as a signed 32-bit
         // integer.
         r.Default("ignored");
         return std::to_string(r.root()) + " " + std::to_string(r.AutoCreate()) + " [" + r.Default() + "] " +
                Loaded(r);
     },
     "-2147483646 1 [] |#0/0"},
};

class Registry_Cases : public ::testing::TestWithParam<Registry_Case> {};

TEST_P(Registry_Cases, BehaveAsTheClassPromises) {
    // The private store and the box responder must be in place before the seed writes, and the
    // object comes after the seed so that it starts from the prepared store.
    hv::test::Settings_Scope settings;
    vb::MsgBox_Responder boxes;
    GetParam().seed();
    clsRegistry registry;
    EXPECT_EQ(GetParam().act(registry), GetParam().expected) << GetParam().behaviour;
    EXPECT_EQ(boxes.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Edges, Registry_Cases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Registry_Case>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the index is used and not the behaviour text with its
                             // spaces.
                             return "Case" + std::to_string(info.index);
                         });

// A store the user may not write: made so for root too, by taking the
// place of its lock file.
void Refuse_Writes(const hv::test::Settings_Scope& settings) {
    const std::string lock = settings.Machine_File() + ".lock";
    // The file has to go first, because a directory cannot be created where a file of that name
    // exists. Afterwards the lock cannot be opened as a file, whatever rights the user has.
    std::filesystem::remove(lock);
    std::filesystem::create_directories(lock);
}

TEST(Registry_Rights, WithoutWriteRightsAutoCreateFailsEvenForAnExistingKeyAndPlainReadingWorks) {
    hv::test::Settings_Scope settings;
    vb::MsgBox_Responder boxes;
    Registry::Set_Value(HKEY_LOCAL_MACHINE, kKey, "Path", "/srv/share");
    Refuse_Writes(settings);
    // This checks the premise. If the store still took writes, the error expected below would have
    // no reason to occur.
    ASSERT_FALSE(Registry::Set_Value(HKEY_LOCAL_MACHINE, kKey, "Other", "x")) << "the store refuses writes";

    clsRegistry creating;
    EXPECT_EQ(hv::test::Raised_Error([&] { creating.Key(kKey); }).number, clsRegistry::kErr_Open_Key);

    clsRegistry reading;
    // With AutoCreate off the same key opens and its value can be read, so the refusal above comes
    // from asking for creation and not from the key. As before, the setting must come before the
    // path.
    reading.AutoCreate(false);
    reading.Key(kKey);
    EXPECT_EQ(reading.GetValue(vb::Variant("path")), "/srv/share");

    // A refused write gives False and one message box; unlike the refused opening it raises no
    // error.
    EXPECT_FALSE(reading.SetValue(vb::Variant("Path"), "/elsewhere"));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().prompt, "Darn!!  Couldn't write new value.");
    EXPECT_EQ(boxes.Last().buttons, vb::vbOKOnly);
}

}  // namespace
