#pragma once

#include <QString>

#include <atomic>
#include <thread>

namespace quvena::testing {

// A socket of this test process's own at the place of an office pipe, standing in for what
// the program must not mistake for an office it may use: a busy office that drops fresh
// connections, one that takes none (its queue is full), or another user's socket.
class PipeListener {
public:
    enum class Behaviour { DropsConnections, TakesNone };
    PipeListener(const QString& pipeName, Behaviour behaviour);
    ~PipeListener();
    PipeListener(const PipeListener&) = delete;
    PipeListener& operator=(const PipeListener&) = delete;

    QString socketPath() const { return m_path; }
    // Connections taken so far (DropsConnections), not counting the ones that fill the queue.
    int connectionsTaken() const { return m_taken; }

private:
    QString m_path;
    int m_fd = -1;
    int m_fillers[4] = {-1, -1, -1, -1};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_taken{0};
    std::thread m_thread;
};

} // namespace quvena::testing
