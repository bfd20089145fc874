#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace quvena::bench {

// A local pipe of its own in front of an office's pipe: whoever connects to pipeName() reaches
// the office, and every remote-protocol message on the way is counted, in each direction. A
// message is what the bridge sends as one block (a call, a reply, a release), so the counts
// are what the office has to answer to, independent of how fast the machine is.
class MessageCountingPipe {
public:
    explicit MessageCountingPipe(const QString& officePipeName);
    ~MessageCountingPipe();
    MessageCountingPipe(const MessageCountingPipe&) = delete;
    MessageCountingPipe& operator=(const MessageCountingPipe&) = delete;

    QString pipeName() const { return m_pipeName; }
    long messagesToOffice() const { return m_toOffice; }
    long messagesFromOffice() const { return m_fromOffice; }
    void resetCounts() {
        m_toOffice = 0;
        m_fromOffice = 0;
    }

private:
    void forward();

    QString m_pipeName;
    QString m_officeSocket;
    QString m_socket;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    std::atomic<long> m_toOffice{0};
    std::atomic<long> m_fromOffice{0};
    std::thread m_thread;
};

} // namespace quvena::bench
