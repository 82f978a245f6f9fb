/*
 * Worker threads take jobs from two queues, needed before ahead, and rasterise them into the
 * cache. A job moves from its queue to `drawing_`, then counts in `announcing_` until `done_`
 * returns. One mutex guards these states, but drawing and the callback run outside it, so callers
 * can queue jobs meanwhile.
 */
#include "frontends/desktop/raster_workers.hpp"

#include <algorithm>

#include "frontends/render/raster_cache.hpp"

namespace er {

RasterWorkers::RasterWorkers(RasterCache& cache, int threads, std::function<void()> done)
    : cache_(cache), done_(std::move(done)) {
  for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { run(); });
}

// Waiting jobs are dropped, but a raster already started is finished and announced before its
// thread ends, so the cache and whatever `done_` uses must still exist here.
RasterWorkers::~RasterWorkers() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    needed_.clear();
    ahead_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void RasterWorkers::need(const RasterJob& job) {
  {
    std::lock_guard lock(mutex_);
    if (std::find(needed_.begin(), needed_.end(), job) != needed_.end()) return;
    if (std::find(drawing_.begin(), drawing_.end(), job) != drawing_.end()) return;
    // A picture wanted ahead moves up to the needed queue instead of standing in both.
    std::erase(ahead_, job);
    needed_.push_back(job);
  }
  wake_.notify_one();
}

void RasterWorkers::wantAhead(std::vector<RasterJob> jobs) {
  {
    std::lock_guard lock(mutex_);
    // Jobs already started are not cancelled. With A needed and B being drawn, a call with A, B,
    // C, C leaves only C ahead.
    ahead_.clear();
    for (RasterJob& j : jobs) {
      if (std::find(needed_.begin(), needed_.end(), j) != needed_.end()) continue;
      if (std::find(drawing_.begin(), drawing_.end(), j) != drawing_.end()) continue;
      if (std::find(ahead_.begin(), ahead_.end(), j) != ahead_.end()) continue;
      ahead_.push_back(std::move(j));
    }
  }
  wake_.notify_all();
}

bool RasterWorkers::pending(const RasterJob& job) const {
  std::lock_guard lock(mutex_);
  return std::find(needed_.begin(), needed_.end(), job) != needed_.end() ||
         std::find(ahead_.begin(), ahead_.end(), job) != ahead_.end() ||
         std::find(drawing_.begin(), drawing_.end(), job) != drawing_.end();
}

std::size_t RasterWorkers::neededPending() const {
  std::lock_guard lock(mutex_);
  return needed_.size() + neededDrawing_;
}

void RasterWorkers::drain() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] {
    return needed_.empty() && ahead_.empty() && drawing_.empty() && announcing_ == 0;
  });
}

// Call with `mutex_` held. Ahead jobs are taken only when no needed job waits; false leaves `job`
// and `needed` as they were.
bool RasterWorkers::takeLocked(RasterJob& job, bool& needed) {
  for (auto* queue : {&needed_, &ahead_}) {
    if (queue->empty()) continue;
    job = std::move(queue->front());
    queue->pop_front();
    needed = queue == &needed_;
    return true;
  }
  return false;
}

void RasterWorkers::run() {
  for (;;) {
    RasterJob job;
    bool needed = false;
    {
      std::unique_lock lock(mutex_);
      // The predicate itself takes the job. It enters `drawing_` under the same lock, so pending()
      // and drain() cannot miss it between the two.
      wake_.wait(lock, [&] { return stop_ || takeLocked(job, needed); });
      if (stop_) return;
      drawing_.push_back(job);
      if (needed) ++neededDrawing_;
    }
    // A raster already cached (asked for again, or kept from before) is not drawn twice.
    if (!cache_.find(job.id, job.width, job.height)) cache_.get(job.id, job.width, job.height);
    {
      std::lock_guard lock(mutex_);
      drawing_.erase(std::find(drawing_.begin(), drawing_.end(), job));
      if (needed) --neededDrawing_;
      // Raised under the lock that removes the job from `drawing_`, or drain() could return before
      // `done_` has run.
      ++announcing_;
    }
    // The raster is told about outside the lock; drain() waits for the telling too, so that
    // whoever drains has heard of every raster drawn.
    if (done_) done_();
    {
      std::lock_guard lock(mutex_);
      --announcing_;
    }
    idle_.notify_all();
  }
}

}  // namespace er
