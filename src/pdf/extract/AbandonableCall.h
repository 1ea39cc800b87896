// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/extract/ReadLimit.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// A library call that cannot be stopped from inside (Poppler's parser may take a quarter of an
// hour over a 14 KB file) runs on a thread of its own, which the caller leaves behind when the
// limit expires. The call must own what it touches (hold it through a shared_ptr): it may end
// long after its caller has gone.
namespace AbandonableCall {

// The calls left behind that have not ended yet. At the program's end these may still be inside
// the library, which must not be torn down under them.
int Running();

namespace Detail {
std::atomic<int>& Counter();
}

// `call()` on a thread of its own, or nothing when `limit` expired first. What the call throws is
// thrown here.
template <typename TCall>
auto Run(const TReadLimit& limit, TCall call) -> std::optional<decltype(call())>
{
    using TResult = decltype(call());
    struct TState {
        std::mutex mutex;
        std::condition_variable ended;
        std::optional<TResult> result;
        std::exception_ptr failure;
        bool done = false;
    };
    const auto state = std::make_shared<TState>();
    ++Detail::Counter();
    std::thread worker;
    try {
        worker = std::thread([state, call = std::move(call)]() mutable {
            // The call, and all it holds, is gone before the count goes down.
            [&state](TCall owned) {
                std::optional<TResult> result;
                std::exception_ptr failure;
                try {
                    result.emplace(owned());
                } catch (...) {
                    failure = std::current_exception();
                }
                {
                    const std::lock_guard lock(state->mutex);
                    state->result = std::move(result);
                    state->failure = failure;
                    state->done = true;
                }
                state->ended.notify_all();
            }(std::move(call));
            --Detail::Counter();
        });
    } catch (...) {
        --Detail::Counter();
        throw;
    }
    {
        std::unique_lock lock(state->mutex);
        while (!state->ended.wait_for(lock, kLimitPoll, [&] { return state->done; })) {
            if (limit.Expired()) {
                worker.detach();
                return std::nullopt;
            }
        }
    }
    // Its call has ended; what is left is quick.
    worker.join();
    if (state->failure)
        std::rethrow_exception(state->failure);
    return std::move(state->result);
}

} // namespace AbandonableCall
