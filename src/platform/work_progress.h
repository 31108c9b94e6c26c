#pragma once
// How far a long piece of work got, and the request to stop it: the work reports and checks
// from its own thread while the window reads and cancels from its thread.

#include <atomic>
#include <cstdint>

#include "platform/error.h"

namespace pw {

// Raised by the work once it was asked to stop; what it built so far is dropped.
class WorkCancelled : public Error {
 public:
  WorkCancelled() : Error("Cancelled") {}
};

class WorkProgress {
 public:
  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

  // done of total units; raises WorkCancelled once Cancel was called.
  void Step(std::uint64_t done, std::uint64_t total) {
    done_.store(done, std::memory_order_relaxed);
    total_.store(total, std::memory_order_relaxed);
    if (Cancelled()) throw WorkCancelled();
  }
  // Step for work shared among threads: units more of total are done. The count only rises,
  // whichever thread reports first.
  void Advance(std::uint64_t units, std::uint64_t total) {
    total_.store(total, std::memory_order_relaxed);
    done_.fetch_add(units, std::memory_order_relaxed);
    if (Cancelled()) throw WorkCancelled();
  }
  // Work in passes (a text form is converted, then read) steps through each pass from 0; the
  // pass and the number of passes place those steps in the whole.
  void SetPass(int pass, int passes) {
    done_.store(0, std::memory_order_relaxed);
    total_.store(0, std::memory_order_relaxed);
    pass_.store(pass, std::memory_order_relaxed);
    passes_.store(passes < 1 ? 1 : passes, std::memory_order_relaxed);
  }
  // How far the whole got, 0 to 1; 0 before the first step.
  double Fraction() const {
    const std::uint64_t total = total_.load(std::memory_order_relaxed);
    const std::uint64_t done = done_.load(std::memory_order_relaxed);
    double inPass = 0;
    if (total > 0) inPass = done >= total ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    const int passes = passes_.load(std::memory_order_relaxed);
    return (pass_.load(std::memory_order_relaxed) + inPass) / passes;
  }

 private:
  std::atomic<bool> cancelled_{false};
  std::atomic<std::uint64_t> done_{0};
  std::atomic<std::uint64_t> total_{0};
  std::atomic<int> pass_{0};
  std::atomic<int> passes_{1};
};

}  // namespace pw
