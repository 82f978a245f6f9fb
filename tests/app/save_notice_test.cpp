// What the progress store says reaches the player's screen once for each change, for a few
// seconds, over everything, in words that fit the strip.

#include <gtest/gtest.h>

#include "app/save_notice.hpp"
#include "tests/support/fixture.hpp"

namespace er {
namespace {

// A store in memory whose status the test sets.
class TalkingStore : public MemoryDurableStore {
 public:
  StoreStatus said;
  StoreStatus status() const override { return said; }
};

// The strip the player sees now, or "".
std::string strip(App& app) {
  DrawList list;
  app.drawList(list);
  for (const DrawItem& item : list)
    if (item.picture && item.picture->id.starts_with(":save_notice/")) return item.picture->id;
  return "";
}

TEST(SaveNotice, EachChangeIsShownOnceForAFewSeconds) {
  TalkingStore durable;
  AppConfig config;
  config.assetRoot = test::assetsDir();
  App app(config, durable);
  std::vector<std::string> errors;
  ASSERT_TRUE(app.start(errors));
  auto wait = [&](std::int64_t micros) {
    for (std::int64_t t = 0; t < micros; t += 100000) app.runtime().frame(100000);
  };
  EXPECT_EQ(strip(app), "");  // nothing to say

  durable.said = {StoreTrouble::DiskFull, StoreNotice::None, 1};
  EXPECT_EQ(strip(app), ":save_notice/disk-full/none");
  wait(SaveNotice::kShowMicros - 100000);
  EXPECT_EQ(strip(app), ":save_notice/disk-full/none");
  wait(100000);
  EXPECT_EQ(strip(app), "");
  wait(SaveNotice::kShowMicros);
  EXPECT_EQ(strip(app), "");  // said once, not again while nothing changes

  durable.said = {StoreTrouble::None, StoreNotice::None, 2};
  EXPECT_EQ(strip(app), ":save_notice/saved-again/none");
  durable.said = {StoreTrouble::ReadOnlyFile, StoreNotice::WentBack, 3};
  EXPECT_EQ(strip(app), ":save_notice/read-only-file/went-back");
}

TEST(SaveNotice, EveryTroubleAndNoticeHasWordsThatFitTheStrip) {
  std::vector<std::string> ids = {saveNoticePictureId({}, true)};
  for (std::string_view t :
       {"disk-full", "read-only-file", "read-only-folder", "no-access", "locked", "other-window",
        "folder-gone", "disk-error", "storage-refused"})
    for (std::string_view n :
         {"none", "went-back", "started-afresh", "not-a-save", "showing-previous"})
      ids.push_back(saveNoticePictureId({troubleOfCode(t), noticeOfCode(n), 0}, false));
  for (std::string_view n : {"went-back", "started-afresh", "not-a-save", "showing-previous"})
    ids.push_back(saveNoticePictureId({StoreTrouble::None, noticeOfCode(n), 0}, false));
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    std::vector<std::string> lines = saveNoticeLines(id);
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_LE(line.size(), 42u) << line;
    const ScreenRect r = saveNoticeRect(lines.size());
    EXPECT_LE(r.y + r.h, kScreenHeight / 2);  // the room's middle stays in sight
    EXPECT_NE(saveNoticeSvg(id).find(lines.back()), std::string::npos);
  }
  EXPECT_TRUE(saveNoticeLines(saveNoticePictureId({}, false)).empty());  // nothing to say
}

}  // namespace
}  // namespace er
