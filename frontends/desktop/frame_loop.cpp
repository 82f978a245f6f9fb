#include "frontends/desktop/frame_loop.hpp"

#include <SDL.h>

#include <algorithm>

#include "app/app.hpp"
#include "app/lookahead.hpp"
#include "engine/assets.hpp"
#include "frontends/desktop/frame_stats.hpp"
#include "frontends/desktop/letterbox.hpp"
#include "frontends/desktop/mixer.hpp"
#include "frontends/desktop/painter.hpp"
#include "frontends/desktop/quit_signals.hpp"
#include "frontends/desktop/raster_workers.hpp"
#include "frontends/desktop/window.hpp"
#include "frontends/render/raster_cache.hpp"

namespace er {

namespace {

bool sameItem(const DrawItem& a, const DrawItem& b) {
  auto sameRect = [](const ScreenRect& x, const ScreenRect& y) {
    return x.x == y.x && x.y == y.y && x.w == y.w && x.h == y.h;
  };
  return a.picture == b.picture && a.color == b.color && sameRect(a.rect, b.rect) &&
         a.clipped == b.clipped && (!a.clipped || sameRect(a.clip, b.clip));
}

bool sameDrawing(const DrawList& a, const DrawList& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameItem);
}

// Whether the pictures and where they lie are the same, whatever their colours.
bool sameLayout(const DrawList& a, const DrawList& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const DrawItem& x, const DrawItem& y) {
                      return x.picture == y.picture && x.rect.x == y.rect.x &&
                             x.rect.y == y.rect.y && x.rect.w == y.rect.w && x.rect.h == y.rect.h;
                    });
}

}  // namespace

bool deliverInput(App& app, const WindowRequest& r) {
  if (r.kind == WindowRequest::Tap) return app.tap(r.point).took();
  if (r.kind == WindowRequest::Key) return app.key(r.key).took();
  return false;
}

FrameLoop::FrameLoop(LoopParts parts) : parts_(parts), events_(parts.window.sdl()) {}

void FrameLoop::placeScreen() {
  parts_.painter.pixelSize(pixelWidth_, pixelHeight_);
  at_ = letterbox(pixelWidth_, pixelHeight_);
}

bool FrameLoop::handle(const WindowRequest& r) {
  switch (r.kind) {
    case WindowRequest::Tap:
    case WindowRequest::Key:
      deliverInput(parts_.app, r);
      return true;
    case WindowRequest::FullScreen:
      parts_.window.toggleFullScreen();
      return true;
    case WindowRequest::Quit:
      quit_ = true;
      return true;
    case WindowRequest::Background:
      // The player may not come back: what the game holds is made durable now.
      parts_.app.background();
      return false;
    case WindowRequest::Minimised:
      parts_.app.background();
      visible_ = false;
      return false;
    case WindowRequest::Shown:
      visible_ = true;
      redraw_ = true;
      return true;
    case WindowRequest::Resized:
      resized_ = true;
      return true;
    case WindowRequest::Redraw:
      // After a reset of the graphics device every texture is gone.
      parts_.painter.forget();
      redraw_ = true;
      return true;
    case WindowRequest::Wake:
    case WindowRequest::None:
      return false;
  }
  return false;
}

bool FrameLoop::active(std::int64_t now) const {
  // A minimised window draws nothing, so what it would draw does not keep it awake.
  return now - lastChange_ < kStillAfterMicros || (redraw_ && visible_) || input_ ||
         parts_.app.runtime().pendingCalls() > 0 || parts_.app.fullScreenAdvert() ||
         parts_.workers.neededPending() > 0;
}

void FrameLoop::gameFrame(std::int64_t now) {
  const std::string sceneBefore = parts_.app.runtime().sceneName();
  const std::int64_t start = monotonicMicros();
  parts_.app.frame(std::clamp<std::int64_t>(now - lastFrame_, 1, kMaxStepMicros));
  if (parts_.app.runtime().sceneName() == sceneBefore)
    parts_.stats.longestRuntimeFrame =
        std::max(parts_.stats.longestRuntimeFrame, monotonicMicros() - start);
  lastFrame_ = now;
  ++parts_.stats.gameFrames;
  refreshList(now);
}

void FrameLoop::refreshList(std::int64_t now) {
  DrawList next;
  parts_.app.drawList(next);
  bool layout = !sameLayout(next, list_);
  if (resized_ || !sameDrawing(next, shown_)) {
    redraw_ = true;
    lastChange_ = now;
  }
  list_ = std::move(next);
  if (layout || resized_) lookAhead();
  resized_ = false;
}

void FrameLoop::lookAhead() {
  // Pictures that the next taps may show, at the size they would have, within a budget so
  // that what is made ahead does not push out what is on screen.
  const std::size_t budget = parts_.rasters.budget() / 2;
  std::size_t bytes = 0;
  std::vector<RasterJob> jobs;
  for (const UpcomingPicture& u : upcomingPictures(parts_.app.runtime().roots(), list_)) {
    PixelRect px = picturePixels(u.rect, at_);
    if (px.empty() || parts_.painter.ready(u.picture, px.w, px.h) ||
        parts_.rasters.failed(u.picture->id))
      continue;
    std::size_t size = static_cast<std::size_t>(px.w) * static_cast<std::size_t>(px.h) * 4;
    if (bytes + size > budget) break;
    bytes += size;
    jobs.push_back({u.picture->id, px.w, px.h});
  }
  parts_.workers.wantAhead(std::move(jobs));
}

void FrameLoop::draw(std::int64_t now, std::int64_t turnStart) {
  Painter::Readiness ready = parts_.painter.prepare(list_, at_, frame_);
  const std::int64_t limit = parts_.stats.firstPresent < 0 ? kFirstHoldMicros : kHoldMicros;
  if (ready.missing > 0) {
    if (holdSince_ < 0) holdSince_ = now;
    if (now - holdSince_ < limit) {
      ++parts_.stats.heldFrames;
      return;  // the last frame stays on screen a little longer
    }
  }
  if (holdSince_ >= 0)
    parts_.stats.longestHold = std::max(parts_.stats.longestHold, now - holdSince_);
  holdSince_ = -1;
  bool fresh = parts_.painter.paint(list_, at_, frame_);
  if (ready.missing == 0 && ready.standIns == 0 && ready.covered == 0 &&
      parts_.stats.firstComplete < 0)
    parts_.stats.firstComplete = monotonicMicros();
  ++frame_;
  shown_ = list_;
  redraw_ = ready.missing > 0 || ready.standIns > 0;  // again once the rest is ready
  std::int64_t end = monotonicMicros();
  if (parts_.stats.firstPresent < 0) parts_.stats.firstPresent = end;
  parts_.stats.frameDrawn(end - turnStart, fresh);
}

void FrameLoop::run() {
  placeScreen();
  lastFrame_ = lastChange_ = monotonicMicros();
  refreshList(lastFrame_);
  draw(lastFrame_, lastFrame_);  // the scene as loaded, before its first frame runs
  while (!quit_ && !quitSignalled()) {
    std::int64_t now = monotonicMicros();
    std::int64_t due = lastFrame_ + (active(now) ? kFrameMicros : kIdleMicros);
    SDL_Event e;
    int got = 0;
    if (due > now) {
      int waitMs = static_cast<int>((due - now + 999) / 1000);
      got = SDL_WaitEventTimeout(&e, waitMs);
    } else {
      got = SDL_PollEvent(&e);
    }
    const std::int64_t turnStart = monotonicMicros();
    input_ = false;
    for (; got; got = SDL_PollEvent(&e))
      input_ = handle(events_.translate(e, at_, pixelWidth_, pixelHeight_)) || input_;
    if (quit_ || quitSignalled()) break;
    if (resized_) placeScreen();
    now = monotonicMicros();
    // A tap or a key shows its effect at once rather than at the next frame's turn.
    const std::string sceneBefore = parts_.app.runtime().sceneName();
    if (now >= due || input_) gameFrame(now);
    if (parts_.app.runtime().sceneName() == sceneBefore)
      parts_.stats.longestStep = std::max(parts_.stats.longestStep, monotonicMicros() - turnStart);
    if (redraw_ && visible_) draw(now, turnStart);
    parts_.stats.longestGameFrame =
        std::max(parts_.stats.longestGameFrame, monotonicMicros() - turnStart);
    // The sound device opens once the game is on screen, so that it does not delay the
    // first frame.
    if (!mixerOpened_ && parts_.stats.firstPresent >= 0) {
      mixerOpened_ = true;
      parts_.mixer.open();
    }
  }
  // Closing: what the game holds is made durable before the window goes.
  parts_.app.close();
}

}  // namespace er
