// Random short texts, keys and values over the characters that matter to
// tagged text and to the wildcard pre-test: no input may crash or hang the
// routines, and each result keeps the shape its method promises.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "TagTools.h"
#include "vb/Error.h"
#include "vb/Like.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

constexpr unsigned kSeed = 20240601;
constexpr long kRounds = 200000;

// Aborts the program, naming the round, when the loop does not finish: a
// hang then fails fast and can be replayed from the fixed seed.
class Watchdog {
public:
    explicit Watchdog(const std::atomic<long>& round) : round_(round), thread_([this] { Watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

private:
    void Watch() {
        std::unique_lock lock(mutex_);
        if (!wake_.wait_for(lock, std::chrono::seconds(120), [this] { return done_; })) {
            std::fprintf(stderr, "TagTools fuzz: round %ld of seed %u did not return\n", round_.load(), kSeed);
            std::abort();
        }
    }

    const std::atomic<long>& round_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

// The replacing loop as written out: at each position either the whole
// old text matches exactly, or one character is copied.
std::string Replace_Reference(const std::string& s, const std::string& old_value, const std::string& new_value) {
    std::string out;
    std::size_t k = 0;
    while (k < s.size()) {
        if (s.compare(k, old_value.size(), old_value) == 0) {
            out += new_value;
            k += old_value.size();
        } else {
            out += s[k++];
        }
    }
    return out;
}

bool Starts_Item(const std::string& text, std::size_t at) {
    return at == 0 || text[at - 1] == ' ' || (at >= 2 && text[at - 2] == ']');
}

TEST(TagTools_Fuzz, NoInputCrashesOrHangsAndResultsKeepTheirShape) {
    static const std::string alphabet = "[]# AB*?!-1x";
    std::mt19937 rng(kSeed);
    auto random_text = [&](std::size_t max_length) {
        std::string s(std::uniform_int_distribution<std::size_t>(0, max_length)(rng), ' ');
        for (char& c : s) c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
        return s;
    };

    vb::MsgBox_Responder boxes;
    long boxes_seen = 0;
    std::atomic<long> round{0};
    const TagTools tags;
    {
        Watchdog watchdog(round);
        for (; round < kRounds; ++round) {
            const std::string text = random_text(16), key = random_text(4), value = random_text(4);
            SCOPED_TRACE("round " + std::to_string(round) + " text \"" + text + "\" key \"" + key + "\" value \"" +
                         value + "\"");

            const std::string got = tags.Get_Text_Item(text, key);
            if (!got.empty()) {
                ASSERT_NE(text.find(key + got + "]"), std::string::npos);
            }
            ASSERT_EQ(got.find(']'), std::string::npos);

            boxes_seen += boxes.Count();
            boxes.Clear();
            const std::string updated = tags.Update_Text_Item(text, key, value);
            const std::size_t at = key.empty() ? std::string::npos : text.find(key);
            if (key.empty()) {
                ASSERT_EQ(updated, text);
            } else if (at == std::string::npos) {
                if (boxes.Count() == 0) {
                    ASSERT_EQ(updated, text + " " + key + value + "]");
                } else {
                    ASSERT_EQ(updated, "");
                }
            } else {
                ASSERT_EQ(boxes.Count(), 0);
                ASSERT_EQ(updated.substr(0, at + key.size()), text.substr(0, at + key.size()));
                // What Update writes, Get reads back where the key starts an item.
                const std::string trimmed = vb::Trim(value);
                if (Starts_Item(text, at) && key.find(']') == std::string::npos &&
                    trimmed.find(']') == std::string::npos) {
                    ASSERT_EQ(tags.Get_Text_Item(updated, key), trimmed);
                }
            }

            const std::string added = tags.Add_Text_Item(text, value, static_cast<int>(round % 3));
            if (!added.empty()) {
                ASSERT_EQ(added, (round % 3 == 1 ? std::string() : text) + " " + value);
            }

            try {
                const std::string replaced = tags.Replace_String_With_String(text, key, value);
                if (key.empty()) {
                    ASSERT_EQ(replaced, text);
                } else if (key.find_first_of("[?*#") == std::string::npos || replaced != text) {
                    // Without pattern characters the pre-test is a plain search.
                    ASSERT_EQ(replaced, Replace_Reference(text, key, value));
                }
            } catch (const vb::Error& e) {
                // Only a bracket the matcher cannot close is refused.
                ASSERT_EQ(e.number, vb::vbErrInvalidPatternString);
                ASSERT_NE(key.find('['), std::string::npos);
            }
        }
    }
    EXPECT_GT(boxes_seen, 0);  // the message path was reached, and answered
}

}  // namespace
