// Ends the event loop once the window has painted for the first time and
// prints, on one line of standard output, how long the process took to get
// there and its peak memory so far:
//
//   first_paint_us 74210 peak_rss_kib 31744
//
// The clock is the monotonic one.  It starts where bench/startup/launch.cpp
// read it, just before that program replaced itself by this one, so loading
// the libraries and their static constructors count; run directly, without
// the launcher, the time is left out ("-").  The paint has ended when a
// zero-time timer queued during it fires: the repaint of the window and the
// flush of its backing store to the screen are one event, and the timer's
// turn comes after it.  Peak memory is the process's resident high-water
// mark (VmHWM) at that moment, so the teardown after it is not measured.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace startup_bench {

inline long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// VmHWM from /proc/self/status, in KiB; -1 when it cannot be read.
inline long PeakResidentKib() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) {
      kib = std::strtol(line + 6, nullptr, 10);
      break;
    }
  }
  std::fclose(status);
  return kib;
}

inline void Report() {
  const long long now = MonotonicNanoseconds();
  const long peak = PeakResidentKib();
  if (const char* launched = std::getenv("KORVELIX_LAUNCHED_NS")) {
    std::printf("first_paint_us %lld peak_rss_kib %ld\n", (now - std::atoll(launched)) / 1000, peak);
  } else {
    std::printf("first_paint_us - peak_rss_kib %ld\n", peak);
  }
  std::fflush(stdout);
}

}  // namespace startup_bench

class QuitAfterFirstPaint : public QObject {
 public:
  explicit QuitAfterFirstPaint(QWidget* window) : window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  // Children cover the main window, so a paint of any widget of the window
  // counts.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      const auto* widget = qobject_cast<QWidget*>(watched);
      if (widget != nullptr && widget->window() == window_) {
        seen_ = true;
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
          startup_bench::Report();
          QCoreApplication::quit();
        });
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* window_;
  bool seen_ = false;
};
