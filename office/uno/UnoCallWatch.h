#pragma once

#include "office/uno/UnoPipeConnection.h"

#include <rtl/ref.hxx>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quvena::office::lo {

// Bounds how long the office may take to answer. While an operation of the layer runs, an
// office that owes an answer on the pipe for longer than the bound (stopped, hung, caught in a
// dialog nobody sees) has its pipe broken: the call waiting on it ends with an exception at
// once, and the operation fails as "does not answer". Between operations nothing is watched,
// and a wait for the user (a file dialog) is not bounded.
class UnoCallWatch {
public:
    explicit UnoCallWatch(int boundMs);
    ~UnoCallWatch();
    UnoCallWatch(const UnoCallWatch&) = delete;
    UnoCallWatch& operator=(const UnoCallWatch&) = delete;

    // The pipe of the current connection; nullptr when there is none.
    void watch(const rtl::Reference<UnoPipeConnection>& pipe);
    // An operation begins or ends; operations nest, the outermost one counts.
    void begin();
    void end();
    // A wait for the user begins or ends.
    void suspend();
    void resume();
    // A longer bound for a while (an office that starts takes longer than a call).
    int setBound(int boundMs);
    int bound() const { return m_boundMs; }
    // Whether the bound was exceeded since the outermost operation began.
    bool tripped() const { return m_tripped; }

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_stop = false;
    int m_depth = 0;
    int m_suspended = 0;
    std::atomic<int> m_boundMs;
    std::atomic<bool> m_tripped{false};
    rtl::Reference<UnoPipeConnection> m_pipe;
};

} // namespace quvena::office::lo
