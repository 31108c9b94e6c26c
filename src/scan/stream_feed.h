#pragma once
// The hand-over of a stream that one thread writes while another reads it: the writer says
// how many bytes are whole, the reader waits for more only once it has read all of those.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>

#include "platform/error.h"

namespace pw {

class StreamFeed {
 public:
  explicit StreamFeed(std::size_t textSize) : textSize_(textSize) {}

  // The writer's side. The first size bytes are whole and stay as they are; textDone bytes
  // of the text they come from are read.
  void Publish(std::size_t size, std::size_t textDone);
  // The stream is whole at size bytes; textError, when set, is where the text broke off, and
  // failure, when set, is what stopped the writing (then the stream is not to be trusted).
  void Finish(std::size_t size, std::optional<Error> textError, std::exception_ptr failure);
  bool StopRequested() const { return stop_.load(std::memory_order_relaxed); }

  // The reader's side. The bytes that are whole now; once more than have are, or the writing
  // ended, returns how many are (have or fewer only when it ended).
  std::size_t Whole() const { return size_.load(std::memory_order_acquire); }
  std::size_t WaitBeyond(std::size_t have);
  bool Finished() const { return finished_.load(std::memory_order_acquire); }
  // Valid once Finished().
  const std::optional<Error>& TextError() const { return textError_; }
  std::exception_ptr Failure() const { return failure_; }
  // Asks the writer to stop at its next whole piece.
  void RequestStop();

  std::size_t TextDone() const { return textDone_.load(std::memory_order_relaxed); }
  std::size_t TextSize() const { return textSize_; }

 private:
  void Wake();

  const std::size_t textSize_;
  std::atomic<std::size_t> size_{0};
  std::atomic<std::size_t> textDone_{0};
  std::atomic<bool> finished_{false};
  std::atomic<bool> stop_{false};
  std::atomic<bool> waiting_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Error> textError_;
  std::exception_ptr failure_;
};

}  // namespace pw
