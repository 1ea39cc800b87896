// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/extract/ReadLimit.h"

#include <cmath>
#include <system_error>

void TReadLimit::Start(double seconds, std::function<bool()> stopRequested)
{
    m_seconds = seconds;
    m_stopRequested = std::move(stopRequested);
    m_paused = false;
    // The largest value stands for no deadline, which zero, negative, infinite and NaN seconds all
    // leave in place.
    TClock::rep deadline = TClock::duration::max().count();
    if (seconds > 0 && std::isfinite(seconds)) {
        const auto span =
            std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(seconds));
        deadline = (TClock::now() + span).time_since_epoch().count();
    }
    m_deadline = deadline;
}

bool TReadLimit::TimeIsUp() const
{
    return !m_paused && TClock::now().time_since_epoch().count() > m_deadline;
}

void TReadLimit::Pause()
{
    m_pausedAt = TClock::now();
    m_paused = true;
}

// Moves the deadline by the length of the pause: due at 100, paused at 40 and resumed at 70, it
// becomes 130. Needs a Pause before it. The pause ends last, so that no other thread compares the
// time with the old deadline.
void TReadLimit::Resume()
{
    const TClock::rep deadline = m_deadline;
    if (deadline != TClock::duration::max().count())
        m_deadline = deadline + (TClock::now() - m_pausedAt).count();
    m_paused = false;
}

TLimitWatch::TLimitWatch(const TReadLimit& limit, int& flag)
{
    try {
        m_thread = std::thread(&TLimitWatch::Watch, this, std::cref(limit), std::ref(flag));
    } catch (const std::system_error&) {
        // No thread to be had: the file is read without a limit.
    }
}

TLimitWatch::~TLimitWatch()
{
    {
        // Set under the mutex, so that the change cannot fall between the watcher's test and its
        // sleep. The lock is released before the join, since the watcher needs it to wake.
        const std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void TLimitWatch::Watch(const TReadLimit& limit, int& flag)
{
    std::unique_lock lock(m_mutex);
    // False after a poll interval without m_done, true as soon as the destructor sets it.
    while (!m_changed.wait_for(lock, kLimitPoll, [this] { return m_done.load(); })) {
        if (limit.Expired()) {
            // The library reads the flag while it works.
            std::atomic_ref<int>(flag).store(1);
            return;
        }
    }
}
