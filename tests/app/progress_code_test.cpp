// A game moved between browsers or machines as a short code: the record comes back as it
// was, in any case and with the letters people confuse, and a code with a letter changed,
// missing or extra is always found damaged, never read as another game.

#include <gtest/gtest.h>

#include <random>

#include "app/progress_code.hpp"
#include "game/shell/progress_keys.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

// The record the code gives back: every key the game reads, an absent one as 0 when the
// code is of the short form.
StoreSnapshot asTheGameReadsIt(const StoreSnapshot& record) {
  StoreSnapshot out;
  for (const ProgressKey& k : progressKeys()) {
    auto it = record.find(k.name);
    out[k.name] = it == record.end() ? 0 : it->second;
  }
  return out;
}

StoreSnapshot randomRecord(std::mt19937& gen, bool odd) {
  StoreSnapshot r;
  for (const ProgressKey& k : progressKeys()) {
    const unsigned roll = gen() % 10;
    if (odd && roll == 0) continue;  // absent
    r[k.name] =
        odd && roll == 1 ? static_cast<std::int32_t>(gen()) : static_cast<std::int32_t>(roll % 2);
  }
  return r;
}

TEST(ProgressCode, TheRecordComesBackAsItWas) {
  std::mt19937 gen(15);
  struct Case {
    const char* what;
    StoreSnapshot record;
    std::size_t longest;  // characters of the code, dashes and all
  };
  StoreSnapshot everyKey;
  for (const ProgressKey& k : progressKeys()) everyKey[k.name] = 1;
  const std::vector<Case> cases = {
      {"nothing stored", {}, 44},
      {"a started game", {{"KEY_DATE2", 1}, {"KEY_HAVEITEM3", 1}}, 44},
      {"every key 1", everyKey, 44},
      {"a room's record", randomRecord(gen, false), 44},
      {"values the game never writes and absent keys", randomRecord(gen, true), 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string code = progressCode(c.record);
    EXPECT_LE(code.size(), c.longest) << code;
    CodeRead back = readProgressCode(code);
    ASSERT_EQ(back.problem, CodeProblem::None) << code;
    bool odd = false;
    for (const auto& [k, v] : c.record) odd = odd || (v != 0 && v != 1);
    EXPECT_EQ(back.record, odd ? c.record : asTheGameReadsIt(c.record));
    // As a player may type it.
    std::string typed;
    for (char ch : code) {
      if (ch == '-') continue;
      typed += ch == '0' ? 'o' : ch == '1' ? 'l' : static_cast<char>(std::tolower(ch));
    }
    EXPECT_EQ(readProgressCode(" " + typed + "\n").record, back.record) << typed;
  }
}

TEST(ProgressCode, AChangedMissingOrExtraLetterIsFoundDamaged) {
  std::mt19937 gen(16);
  const std::string code = progressCode(randomRecord(gen, false));
  const std::string digits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  int checked = 0;
  for (std::size_t i = 4; i < code.size(); ++i) {
    if (code[i] == '-') continue;
    for (char d : digits) {
      if (d == code[i]) continue;
      std::string changed = code;
      changed[i] = d;
      EXPECT_EQ(readProgressCode(changed).problem, CodeProblem::Damaged) << changed;
      ++checked;
    }
    std::string missing = code;
    missing.erase(i, 1);
    EXPECT_EQ(readProgressCode(missing).problem, CodeProblem::Damaged) << missing;
    std::string extra = code;
    extra.insert(i, 1, 'Q');
    EXPECT_EQ(readProgressCode(extra).problem, CodeProblem::Damaged) << extra;
  }
  EXPECT_GT(checked, 800);
  for (const char* notACode : {"", "hello!", "CAT-", "the brass key is on the counter"})
    EXPECT_EQ(readProgressCode(notACode).problem, CodeProblem::NotACode) << notACode;
}

// Through the console: the code of one game loaded into another, which starts again on the
// title with the game to continue.
TEST(ProgressCode, ALoadedCodeReplacesTheRecordAndTheTitleContinuesIt) {
  RealGame from({{"KEY_DATE2", 1}, {"KEY_HAVEITEM3", 1}, {"KEY_T1OPEN", 1}});
  const std::string answer = from("progress-code");
  const std::string code = answer.substr(1, answer.size() - 2);
  RealGame to({{"KEY_DATE2", 1}, {"KEY_CAT2", 1}});
  to.expect({{"call TitleManager PushNewGame", "ok"},  // a game to continue, so it asks
             {"load-progress " + code, "ok"},
             {"scene", "\"TitleScene\""},
             {"store KEY_HAVEITEM3", "1"},
             {"store KEY_CAT2", "0"},
             {"frames 1", "ok"},
             {"press ContinueButton", "ok"}});
  EXPECT_EQ(to.durable.load().at("KEY_T1OPEN"), 1);  // made durable at once
  to.expect(
      {{"load-progress CAT-1234", "error: " + std::string(codeProblemWords(CodeProblem::Damaged))},
       {"store KEY_HAVEITEM3", "1"}});
}

}  // namespace
}  // namespace er::test
