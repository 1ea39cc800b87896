// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// How long one file may keep a PDF library busy, and whether the reader was told to stop. Asked
// from any thread; started, paused and resumed on the reading thread only.
class TReadLimit {
public:
    using TClock = std::chrono::steady_clock;

    // From now on, `seconds` at most (none when not above 0); `stopRequested`, when given, is
    // asked from other threads too.
    void Start(double seconds, std::function<bool()> stopRequested);
    // The time has passed (outside a pause) or the reader was told to stop.
    bool Expired() const { return Stopped() || TimeIsUp(); }
    bool Stopped() const { return m_stopRequested && m_stopRequested(); }
    bool TimeIsUp() const;
    double Seconds() const { return m_seconds; }

    // The time the user takes to answer (a password) is not the library's.
    void Pause();
    void Resume();

private:
    double m_seconds = 0;
    std::function<bool()> m_stopRequested;
    std::atomic<TClock::rep> m_deadline{TClock::duration::max().count()};
    std::atomic<bool> m_paused{false};
    TClock::time_point m_pausedAt;
};

// Sets `flag` to 1 once `limit` has expired, for as long as it lives: for a library that stops
// when a flag of its own is set, such as MuPDF's cookie.
class TLimitWatch {
public:
    TLimitWatch(const TReadLimit& limit, int& flag);
    ~TLimitWatch();
    TLimitWatch(const TLimitWatch&) = delete;
    TLimitWatch& operator=(const TLimitWatch&) = delete;

private:
    void Watch(const TReadLimit& limit, int& flag);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Atomic as well as guarded: once a process has started a child the way QProcess does (the
    // tests do), ThreadSanitizer no longer follows its main thread's locks.
    std::atomic<bool> m_done = false;
    std::thread m_thread;
};

// How often a wait for a library asks whether its limit expired: soon enough for a Cancel to feel
// immediate.
constexpr std::chrono::milliseconds kLimitPoll{20};
