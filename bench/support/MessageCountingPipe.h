#pragma once

#include "UrpRequestTally.h"

#include <QString>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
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
    // The calls among the messages sent to the office, by method.
    std::map<std::string, long> callsToOffice();
    void resetCounts();

private:
    void forward();

    QString m_pipeName;
    QString m_officeSocket;
    QString m_socket;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    std::atomic<long> m_toOffice{0};
    std::atomic<long> m_fromOffice{0};
    std::mutex m_tallyMutex;
    std::map<std::string, long> m_calls;
    std::thread m_thread;
};

} // namespace quvena::bench
