// The shared rasteriser: SVG to premultiplied pixels, the raster cache, drawing a draw list
// with cairo, the sample adverts on screen, and a screenshot of the real title.

#ifdef ER_HAVE_RENDERER

#include <cairo.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "app/advert_overlay.hpp"
#include "app/generated_pictures.hpp"
#include "app/install_screen.hpp"
#include "app/save_notice.hpp"
#include "engine/ads.hpp"
#include "engine/assets.hpp"
#include "frontends/render/compose.hpp"
#include "frontends/render/raster_cache.hpp"
#include "frontends/render/screenshot.hpp"
#include "frontends/render/svg_rasteriser.hpp"
#include "tests/support/fixture.hpp"

namespace er {
namespace {

// Left half opaque red, right half blue at half alpha, on a 20 x 10 document.
const char* kHalves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
    R"(<rect width="10" height="10" fill="#ff0000"/>)"
    R"(<rect x="10" width="10" height="10" fill="#0000ff" fill-opacity="0.5"/></svg>)";
// Opaque and of one colour, so it suits three checks: a tint shows through unchanged, the cache
// can reduce it to a single pixel, and it can hide what lies under it.
const char* kWhite =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
    R"(<rect width="10" height="10" fill="#ffffff"/></svg>)";

// Rows follow each other without padding, so pixel (9, 5) of a raster 10 wide is element 5 * 10 +
// 9 = 59. The value reads 0xAARRGGBB. There is no range check.
std::uint32_t at(const Raster& r, int x, int y) {
  return r.pixels[static_cast<std::size_t>(y * r.width + x)];
}

TEST(Rasterise, StretchesToThePixelSizeWithPremultipliedAlpha) {
  std::string error;
  // A wide document drawn into a square: each half keeps its half of the width.
  std::optional<Raster> r = rasteriseSvg(kHalves, 10, 10, error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->width, 10);
  EXPECT_EQ(r->height, 10);
  // The 20 columns shrink to 10, so red fills columns 0 to 4 and blue 5 to 9. Had the shape been
  // kept, the picture would be 10 x 5 and could not fill both row 0 and row 9.
  EXPECT_EQ(at(*r, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(at(*r, 4, 9), 0xFFFF0000u);
  std::uint32_t blue = at(*r, 9, 5);
  // Half of 255 is 127.5, so either neighbouring whole number is accepted.
  EXPECT_NEAR(static_cast<int>(blue >> 24), 128, 1);
  // Full blue times alpha equals alpha itself, hence the two bytes must match exactly whichever
  // way the half was rounded.
  EXPECT_EQ(blue >> 24, blue & 0xFF) << "blue is premultiplied by its alpha";
  EXPECT_EQ((blue >> 8) & 0xFFFF, 0u);

  // Works in place and divides the colour by alpha again: blue returns to 255, while an opaque
  // pixel keeps its value.
  unpremultiply(*r);
  EXPECT_EQ(at(*r, 9, 5) & 0xFF, 0xFFu);
  EXPECT_EQ(at(*r, 0, 0), 0xFFFF0000u);
}

TEST(Rasterise, RefusesWhatIsNoPicture) {
  // Three ways to fail: no text, text that is no XML, and an svg element that is left open. Each
  // must also leave a message in the error string.
  for (const char* text : {"", "not svg at all", "<svg xmlns='http://www.w3.org/2000/svg'>"}) {
    std::string error;
    EXPECT_FALSE(rasteriseSvg(text, 8, 8, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  std::string error;
  // The picture itself is good here; the zero width alone must make the call fail.
  EXPECT_FALSE(rasteriseSvg(kWhite, 0, 8, error));
}

TEST(Rasterise, GeneratedPicturesDraw) {
  struct Case {
    std::string id;
    int w, h;
  };
  // The ids are built by the same functions the app's screens use, and the id alone must be enough
  // for generatedPicture to make the SVG text.
  const std::vector<Case> cases = {
      {countdownPictureId(5), 156, 100},
      {std::string(kAdvertCloseMarkId), 156, 100},
      {saveNoticePictureId({StoreTrouble::DiskFull, StoreNotice::WentBack, 1}, false), 680, 350},
      {installScreenPictureId({{InstallProblem::Kind::Damaged, "sounds/BGM.ogg", ""}}), 720, 1280},
  };
  for (const Case& c : cases) {
    std::optional<std::string> svg = generatedPicture(c.id);
    ASSERT_TRUE(svg) << c.id;
    std::string error;
    std::optional<Raster> r = rasteriseSvg(*svg, c.w, c.h, error);
    ASSERT_TRUE(r) << c.id << ": " << error;
    // Counts pixels more than half opaque. This catches a picture that parses but draws next to
    // nothing; it does not check what is drawn.
    std::size_t inked = 0;
    for (std::uint32_t p : r->pixels) inked += (p >> 24) > 128;
    EXPECT_GT(inked, 100u) << c.id;
  }
  // An id with the right prefix but no number, and the id of an ordinary picture, both give
  // nothing.
  EXPECT_FALSE(generatedPicture(":countdown/x"));
  EXPECT_FALSE(generatedPicture("ui/back"));
}

// Pictures from memory, counting how often each one is read.
struct MemoryPictures {
  std::map<std::string, std::string> svg;
  std::map<std::string, int> reads;
  // The returned function keeps a pointer to this object, so the object must stay in place and
  // outlive any cache that reads through it.
  PictureSource source() {
    return [this](std::string_view id) -> std::optional<std::string> {
      // Counted before the lookup, so requests for unknown ids count too; the test of undrawable
      // pictures relies on this for 'missing'.
      ++reads[std::string(id)];
      auto it = svg.find(std::string(id));
      if (it == svg.end()) return std::nullopt;
      return it->second;
    };
  }
};

TEST(RasterCacheTest, KeepsTheMostRecentlyUsedWithinItsBudget) {
  MemoryPictures pictures{{{"a", kHalves}, {"b", kHalves}, {"c", kHalves}, {"flat", kWhite}}, {}};
  // 10 x 10 pixels of 4 bytes are 400 bytes, so the budget of two rasters is 800.
  const std::size_t one = 10 * 10 * 4;
  RasterCache cache(pictures.source(), 2 * one);
  ASSERT_TRUE(cache.get("a", 10, 10));
  ASSERT_TRUE(cache.get("b", 10, 10));
  ASSERT_TRUE(cache.get("a", 10, 10));  // a is now the most recent
  // A third raster would make 1200 bytes, so one must go. The repeated get of a left b as the
  // least recently used, and b is dropped although it was loaded after a.
  ASSERT_TRUE(cache.get("c", 10, 10));
  EXPECT_TRUE(cache.find("a", 10, 10));
  // A find that misses must not load the picture, or b would come back here and push out another.
  EXPECT_FALSE(cache.find("b", 10, 10));
  EXPECT_TRUE(cache.find("c", 10, 10));
  EXPECT_EQ(cache.bytes(), 2 * one);
  EXPECT_EQ(pictures.reads["a"], 1) << "a hit is not rasterised again";

  // Each pixel size is its own raster; one larger than the whole budget still comes back.
  RasterCache::RasterPtr big = cache.get("a", 40, 40);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->width, 40);
  // 40 x 40 x 4 is 6400 bytes against a budget of 800: all the smaller rasters are dropped and the
  // large one stays as the sole entry.
  EXPECT_EQ(cache.count(), 1u);
  cache.erase("a", 40, 40);
  EXPECT_EQ(cache.bytes(), 0u);

  // A picture of one flat colour is kept as the one pixel that stands for all of it.
  RasterCache::RasterPtr flat = cache.get("flat", 400, 300);
  ASSERT_TRUE(flat);
  EXPECT_TRUE(flat->solid);
  // Stored in full, 400 x 300 pixels would take 480000 bytes. Code that reads a solid raster must
  // therefore not index its pixels by x and y.
  EXPECT_EQ(flat->pixels, std::vector<std::uint32_t>{0xFFFFFFFFu});
  EXPECT_EQ(cache.bytes(), 4u);
}

TEST(RasterCacheTest, AnUndrawablePictureIsReportedOnceAndDrawsNothing) {
  MemoryPictures pictures{{{"broken", "<svg"}}, {}};
  RasterCache cache(pictures.source(), 1 << 20);
  // Capture has to begin before the first get, since that is when the message is printed.
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(cache.get("broken", 10, 10));
    EXPECT_FALSE(cache.get("missing", 12, 12));
  }
  std::string err = testing::internal::GetCapturedStderr();
  // Three requests but one read: the failure itself is remembered, for a picture that does not
  // parse as well as for one the source does not have.
  EXPECT_EQ(pictures.reads["broken"], 1);
  EXPECT_EQ(pictures.reads["missing"], 1);
  EXPECT_NE(err.find("'broken'"), std::string::npos) << err;
  EXPECT_NE(err.find("'missing'"), std::string::npos) << err;
  // The first and the last place of the name are the same, so it was printed once.
  EXPECT_EQ(err.find("'broken'"), err.rfind("'broken'")) << err;
  EXPECT_TRUE(cache.failed("broken"));
}

// Draws a list at a tenth of the reference size (72 x 128 pixels) over black.
class Composed {
 public:
  explicit Composed(const DrawList& list) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 72, 128);
    cairo_t* cr = cairo_create(surface_);
    // An opaque black ground makes the expected values simple: a colour at alpha a ends up as a
    // times that colour.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // Scale 0.1 with no offset: a rectangle 100 units wide covers 10 pixels.
    composeDrawList(cr, list, cache_, {0.1f, 0, 0});
    cairo_destroy(cr);
    // Cairo requires a flush before the pixel memory is read directly, as rgb() does.
    cairo_surface_flush(surface_);
  }
  ~Composed() { cairo_surface_destroy(surface_); }
  // "RRGGBB" of a pixel.
  std::string rgb(int x, int y) const {
    // The stride is in bytes, so the row is found on the byte pointer before it is read as 32-bit
    // pixels.
    auto* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    char text[8];
    std::snprintf(text, sizeof text, "%06X", p & 0xFFFFFF);
    return text;
  }

 private:
  // Must be declared before the cache, because members are initialised in this order and the cache
  // takes its source from here.
  MemoryPictures pictures_{{{"white", kWhite}, {"halves", kHalves}}, {}};
  RasterCache cache_{pictures_.source(), 1 << 20};
  cairo_surface_t* surface_;
};

TEST(Compose, DrawsPicturesAndRectanglesWithColourAlphaAndClip) {
  AssetRegistry assets;
  const Picture* white = assets.picture("white");
  const Picture* halves = assets.picture("halves");
  // The values are picture (null for a plain colour), colour with alpha, rectangle in reference
  // units, clip rectangle, and whether the clip applies.
  DrawItem plain{nullptr, {1, 0, 0, 0.5f}, {0, 0, 100, 100}, {}, false, nullptr};
  DrawItem tinted{white, {0, 1, 0, 1}, {100, 0, 100, 100}, {}, false, nullptr};
  DrawItem faint{white, {1, 1, 1, 0.25f}, {200, 0, 100, 100}, {}, false, nullptr};
  // At a tenth, the picture covers columns 0 to 19, with red up to 9 and blue from 10, and the
  // clip keeps columns 5 to 14. The probes at 2, 7, 12 and 17 hit each of the four stretches.
  DrawItem clipped{halves, {1, 1, 1, 1}, {0, 200, 200, 100}, {50, 200, 100, 100}, true, nullptr};
  Composed c({plain, tinted, faint, clipped});
  struct Probe {
    int x, y;
    const char* rgb;
    const char* why;
  };
  for (const Probe& p : std::initializer_list<Probe>{
           {5, 5, "800000", "a colour rectangle at half alpha over black"},
           {15, 5, "00FF00", "a white picture multiplied by green"},
           {25, 5, "404040", "a picture at a quarter alpha"},
           {35, 5, "000000", "nothing drawn beyond the items"},
           {2, 25, "000000", "left of the clip"},
           {7, 25, "FF0000", "the red half inside the clip"},
           {12, 25, "000080", "the blue half, half transparent, inside the clip"},
           {17, 25, "000000", "right of the clip"},
       })
    EXPECT_EQ(c.rgb(p.x, p.y), p.rgb) << p.why;
}

TEST(Compose, AStandInOfAnotherSizeIsScaledIntoTheRectangle) {
  MemoryPictures pictures{{{"halves", kHalves}}, {}};
  RasterCache cache(pictures.source(), 1 << 20);
  // The rectangle below is 40 x 20 pixels, so this 20 x 10 raster has to be drawn at twice its
  // size.
  RasterCache::RasterPtr small = cache.get("halves", 20, 10);
  AssetRegistry assets;
  DrawList list{{assets.picture("halves"), {1, 1, 1, 1}, {0, 0, 400, 200}, {}, false, nullptr}};
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 72, 128);
  cairo_t* cr = cairo_create(surface);
  // The lookup ignores the size it is asked for and hands back the small raster. Nothing is
  // painted first, so untouched pixels stay 0 and the blue half keeps its own alpha.
  composeDrawList(cr, list, [&](const DrawItem&, const PixelRect&) { return small; }, {0.1f, 0, 0});
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  auto* row = cairo_image_surface_get_data(surface) + 10 * cairo_image_surface_get_stride(surface);
  const auto* px = reinterpret_cast<const std::uint32_t*>(row);
  EXPECT_EQ(px[5], 0xFFFF0000u);
  EXPECT_EQ(px[35] & 0xFF, 0x80u) << "the blue half reaches across the doubled width";
  EXPECT_EQ(px[45], 0u) << "nothing beyond the rectangle";
  cairo_surface_destroy(surface);
}

TEST(Compose, NothingUnderAnOpaqueCoverOfTheWholeScreenIsDrawn) {
  MemoryPictures pictures{{{"white", kWhite}, {"halves", kHalves}}, {}};
  RasterCache cache(pictures.source(), 1 << 20);
  AssetRegistry assets;
  const Picture* white = assets.picture("white");
  const Picture* halves = assets.picture("halves");
  // Whether a picture hides what is under it depends on its pixels, so the check needs the raster
  // and not just the item.
  RasterLookup known = [&](const DrawItem& d, const PixelRect& px) {
    return cache.get(d.picture->id, px.w, px.h);
  };
  const ScreenRect screen{0, 0, 720, 1280};
  DrawItem under{halves, {1, 1, 1, 1}, screen, {}, false, nullptr};
  DrawItem opaqueRect{nullptr, {0, 0, 0, 1}, screen, {}, false, nullptr};
  DrawItem fading{nullptr, {0, 0, 0, 0.99f}, screen, {}, false, nullptr};
  // 0.999 of 255 is 254.7, nearest to 255, and must count as opaque; 0.99 gives 252.45 and must
  // not.
  DrawItem nearlyOpaque{nullptr, {0, 0, 0, 0.999f}, screen, {}, false, nullptr};
  // Reaches 10 units past the screen on each side: a cover may be larger than the screen.
  DrawItem opaquePicture{white, {1, 1, 1, 1}, {-10, -10, 740, 1300}, {}, false, nullptr};
  DrawItem partial{white, {1, 1, 1, 1}, {0, 0, 720, 1000}, {}, false, nullptr};
  DrawItem seeThrough{halves, {1, 1, 1, 1}, screen, {}, false, nullptr};
  DrawItem clippedSmall{white, {1, 1, 1, 1}, screen, {0, 0, 360, 1280}, true, nullptr};
  struct Case {
    DrawList list;
    std::size_t first;
  };
  for (const Case& c : std::initializer_list<Case>{
           {{under, opaqueRect}, 1},
           {{under, opaqueRect, fading}, 1},
           {{under, fading}, 0},
           {{under, nearlyOpaque}, 1},
           {{under, opaquePicture, partial}, 1},
           {{under, seeThrough}, 0},
           {{under, clippedSmall}, 0},
       })
    EXPECT_EQ(firstVisibleItem(c.list, {0.1f, 0, 0}, known), c.first);
}

// The simulated network with one advert of each kind, loaded.
struct Network {
  AdNetwork ads;
  AssetRegistry assets;
  AdNetwork::Handle banner = ads.createBanner("b", "Banner");
  AdNetwork::Handle interstitial = ads.createInterstitial("i", "Inter");
  AdNetwork::Handle rewarded = ads.createRewarded("r", "Reward");
  std::vector<std::string> events;
  std::int64_t now = 0;

  Network() {
    // Subscribed before loading. The callbacks hold a pointer to this object, so it must not be
    // moved or copied while they are in use.
    ads.subscribe(rewarded, {nullptr, nullptr, nullptr, nullptr,
                             [this](const Reward&) { events.push_back("earned"); },
                             [this] { events.push_back("closed"); }});
    for (AdNetwork::Handle h : {banner, interstitial, rewarded}) ads.load(h, {});
    // Moves the clock by the load time, so all three adverts are ready when a test begins.
    step(AdNetwork::kLoadLatency);
  }
  // The time is set before delivery. A step of 0 leaves the clock alone and hands over events
  // already waiting, such as those caused by a tap.
  void step(std::int64_t micros) {
    now += micros;
    ads.setTime(now);
    ads.deliver(now);
  }
  std::vector<std::string> drawn() {
    DrawList list;
    adverts::append(ads, now, assets, list);
    std::vector<std::string> ids;
    // In drawing order, so the last id is the topmost picture.
    for (const DrawItem& d : list) ids.push_back(d.picture->id);
    return ids;
  }
};

TEST(AdvertOverlay, BannerThenInterstitialClosedByItsMark) {
  Network n;
  EXPECT_EQ(n.drawn(), std::vector<std::string>{"ui/ad_banner_sample"});
  EXPECT_TRUE(adverts::tap(n.ads, n.now, {360, 50})) << "the banner strip takes its taps";
  // False means the tap was not taken by an advert and is left for the game.
  EXPECT_FALSE(adverts::tap(n.ads, n.now, {360, 500}));

  n.ads.show(n.interstitial);
  EXPECT_EQ(n.drawn(),
            (std::vector<std::string>{"ui/ad_banner_sample", "ui/ad_interstitial_sample"}));
  EXPECT_TRUE(adverts::fullScreenShowing(n.ads));
  // A tap in the middle is swallowed yet closes nothing; the advert goes away with the tap on its
  // mark.
  EXPECT_TRUE(adverts::tap(n.ads, n.now, {360, 640})) << "the game under it gets nothing";
  EXPECT_TRUE(adverts::fullScreenShowing(n.ads));
  EXPECT_TRUE(adverts::tap(n.ads, n.now, {650, 70}));
  EXPECT_FALSE(adverts::fullScreenShowing(n.ads));
}

TEST(AdvertOverlay, RewardedCountsDownThenGrantsTheReward) {
  Network n;
  n.ads.show(n.rewarded);
  std::vector<std::string> boxes;
  for (int i = 0; i < 6; ++i) {
    boxes.push_back(n.drawn().back());
    // Leaves the loop after the sixth reading, at 5 s, before the close mark would be tapped.
    if (i == 5) break;
    // Tapping the box while the countdown runs does nothing.
    EXPECT_TRUE(adverts::tap(n.ads, n.now, {618, 74}));
    n.step(1'000'000);
  }
  EXPECT_EQ(boxes, (std::vector<std::string>{":countdown/5", ":countdown/4", ":countdown/3",
                                             ":countdown/2", ":countdown/1", ":advert_close"}));
  // The end of the countdown alone reports nothing; the events come after the closing tap and the
  // next delivery, the reward first.
  EXPECT_TRUE(n.events.empty());
  EXPECT_TRUE(adverts::tap(n.ads, n.now, {618, 74}));
  n.step(0);
  EXPECT_EQ(n.events, (std::vector<std::string>{"earned", "closed"}));
  EXPECT_FALSE(adverts::fullScreenShowing(n.ads));
}

TEST(AdvertOverlay, BackSkipsARewardedAdvertAndClosesAnInterstitial) {
  Network n;
  // A loaded banner does not take the back key.
  EXPECT_FALSE(adverts::back(n.ads, n.now));
  n.ads.show(n.rewarded);
  // 4.9 s is just short of the 5 s countdown, so the reward is not yet due.
  n.step(4'900'000);
  EXPECT_TRUE(adverts::back(n.ads, n.now));
  n.step(0);
  EXPECT_EQ(n.events, std::vector<std::string>{"closed"}) << "skipped: no reward";

  n.ads.show(n.interstitial);
  EXPECT_TRUE(adverts::back(n.ads, n.now));
  EXPECT_FALSE(adverts::fullScreenShowing(n.ads));
}

TEST(Screenshot, TheTitleAsThePlayerSeesIt) {
  test::RealGame game;
  game("wait 3");
  test::TempDir dir;
  std::string error;
  // Half of the 720 x 1280 reference size, hence 360 x 640 below.
  ASSERT_TRUE(writeScreenshotScaled(game.app, dir.path("title.png"), 0.5f, error)) << error;
  cairo_surface_t* png = cairo_image_surface_create_from_png(dir.path("title.png").c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 360);
  EXPECT_EQ(cairo_image_surface_get_height(png), 640);
  // The sample banner's teal across the top, and no black left where the title is drawn.
  auto pixel = [&](int x, int y) {
    auto* row = cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  };
  std::uint32_t banner = pixel(180, 4);
  EXPECT_GT(banner & 0xFF, (banner >> 16) & 0xFF) << "teal has more blue than red";
  int black = 0;
  for (int y = 60; y < 640; y += 7)
    for (int x = 0; x < 360; x += 7) black += pixel(x, y) == 0;
  EXPECT_EQ(black, 0);
  cairo_surface_destroy(png);

  // The folder does not exist, so the write must fail with a message and not create it.
  EXPECT_FALSE(writeScreenshot(game.app, dir.path("no/such/folder/x.png"), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
}  // namespace er

#endif  // ER_HAVE_RENDERER
