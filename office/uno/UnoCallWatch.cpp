/*
 * Polls the office pipe from a background thread and breaks it when an answer is owed for too
 * long. The first begin() starts the thread, which then runs until destruction; end() merely
 * lowers the depth. m_mutex guards the pipe, the depths and the stop flag, while the bound and the
 * tripped flag are atomics.
 */
#include "office/uno/UnoCallWatch.h"

#include <chrono>

namespace quvena::office::lo {

UnoCallWatch::UnoCallWatch(int boundMs) : m_boundMs(boundMs) {}

UnoCallWatch::~UnoCallWatch() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    // The lock is released before the join, because run() needs it to see m_stop and leave.
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void UnoCallWatch::watch(const rtl::Reference<UnoPipeConnection>& pipe) {
    std::lock_guard lock(m_mutex);
    m_pipe = pipe;
    if (m_pipe.is())
        m_pipe->forgetUnanswered();
}

void UnoCallWatch::begin() {
    std::lock_guard lock(m_mutex);
    if (m_depth++ == 0) {
        m_tripped = false;
        // Only what this operation sends is owed an answer within the bound.
        if (m_pipe.is())
            m_pipe->forgetUnanswered();
    }
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
}

void UnoCallWatch::end() {
    std::lock_guard lock(m_mutex);
    --m_depth;
}

void UnoCallWatch::suspend() {
    std::lock_guard lock(m_mutex);
    ++m_suspended;
}

void UnoCallWatch::resume() {
    std::lock_guard lock(m_mutex);
    --m_suspended;
}

int UnoCallWatch::setBound(int boundMs) {
    return m_boundMs.exchange(boundMs);
}

// A look every tenth of a second: the bound is a matter of seconds.
void UnoCallWatch::run() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        m_wake.wait_for(lock, std::chrono::milliseconds(100));
        if (m_depth == 0 || m_suspended > 0 || !m_pipe.is())
            continue;
        const auto since = m_pipe->unansweredSince();
        if (since == UnoPipeConnection::Clock::time_point{})
            continue;
        // With a bound of 2000, an answer owed for 2050 ms trips here, while one owed for 1950 ms
        // waits for a later look.
        if (UnoPipeConnection::Clock::now() - since > std::chrono::milliseconds(m_boundMs.load())) {
            m_tripped = true;
            m_pipe->abort();
            // Without a pipe the later looks do nothing until watch() supplies another.
            m_pipe.clear();
        }
    }
}

} // namespace quvena::office::lo
