#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace er {

class RasterCache;

// A picture wanted at a pixel size.
struct RasterJob {
  std::string id;
  int width = 0, height = 0;
  friend bool operator==(const RasterJob&, const RasterJob&) = default;
};

// Threads that rasterise pictures into the cache, so the frame never waits for librsvg.
// Pictures needed on screen go first, in the order asked; then the pictures wanted ahead,
// best first. `done` runs on a worker thread after each raster (to wake the frame loop).
class RasterWorkers {
 public:
  RasterWorkers(RasterCache& cache, int threads, std::function<void()> done);
  ~RasterWorkers();
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  // A picture needed on screen now; nothing if it is already asked for.
  void need(const RasterJob& job);
  // Replaces the pictures wanted ahead that no thread has started yet.
  void wantAhead(std::vector<RasterJob> jobs);
  // Whether the picture is waiting or being drawn.
  bool pending(const RasterJob& job) const;
  // Pictures needed on screen that are waiting or being drawn.
  std::size_t neededPending() const;
  // Blocks until nothing is waiting or being drawn (tests, shutdown of a measurement).
  void drain();

 private:
  void run();
  bool takeLocked(RasterJob& job, bool& needed);

  RasterCache& cache_;
  std::function<void()> done_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<RasterJob> needed_, ahead_;
  std::vector<RasterJob> drawing_;
  std::size_t neededDrawing_ = 0;
  int announcing_ = 0;  // rasters drawn whose `done` call has not returned yet
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace er
