#include "scan/stream_feed.h"

namespace pw {

void StreamFeed::Publish(std::size_t size, std::size_t textDone) {
  textDone_.store(textDone, std::memory_order_relaxed);
  size_.store(size, std::memory_order_seq_cst);
  // The lock is taken only when the reader sleeps: most pieces go over without one.
  if (waiting_.load(std::memory_order_seq_cst)) Wake();
}

void StreamFeed::Finish(std::size_t size, std::optional<Error> textError,
                        std::exception_ptr failure) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    textError_ = std::move(textError);
    failure_ = std::move(failure);
    textDone_.store(textSize_, std::memory_order_relaxed);
    size_.store(size, std::memory_order_seq_cst);
    finished_.store(true, std::memory_order_seq_cst);
  }
  changed_.notify_all();
}

void StreamFeed::Wake() {
  { std::lock_guard<std::mutex> lock(mutex_); }
  changed_.notify_all();
}

std::size_t StreamFeed::WaitBeyond(std::size_t have) {
  // A short spin first: the writer is mostly just one piece ahead.
  for (int spin = 0; spin < 256; ++spin) {
    std::size_t now = size_.load(std::memory_order_acquire);
    if (now > have || finished_.load(std::memory_order_acquire)) return Whole();
  }
  std::unique_lock<std::mutex> lock(mutex_);
  waiting_.store(true, std::memory_order_seq_cst);
  changed_.wait(lock, [&] {
    return size_.load(std::memory_order_seq_cst) > have ||
           finished_.load(std::memory_order_seq_cst);
  });
  waiting_.store(false, std::memory_order_relaxed);
  return Whole();
}

void StreamFeed::RequestStop() { stop_.store(true, std::memory_order_relaxed); }

}  // namespace pw
