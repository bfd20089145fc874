/*
 * Relays connections from its own Unix socket to the office's socket and adds up the messages that
 * the block headers announce on the way. The constructor opens the listener and the wake pipe,
 * then starts forward() on a background thread, which holds the open connections and passes their
 * bytes on unchanged. Each direction has its own BlockCounter; the bodies sent by the client also
 * go to the connection's UrpRequestTally. The totals are atomic and m_calls is guarded by
 * m_tallyMutex, because callers read them while the thread runs. The destructor wakes the thread
 * and joins it before the descriptors go.
 */
#include "MessageCountingPipe.h"

#include <QByteArray>
#include <QUuid>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace quvena::bench {
namespace {

// Where the office's runtime puts the socket of a named pipe of this user.
QString socketPathOf(const QString& pipeName) {
    return QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(getuid()).arg(pipeName);
}

sockaddr_un addressOf(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = path.toLocal8Bit();
    // The test is >= so that a zero byte remains after the path: with the 108 bytes Linux gives
    // sun_path, 107 is the longest that fits. The zero-initialised address supplies that byte.
    if (size_t(bytes.size()) >= sizeof(address.sun_path))
        throw std::runtime_error("socket path too long");
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    return address;
}

// The stream of one direction, cut into blocks: each block starts with its size and its count
// of messages (two 32-bit big-endian numbers), then the messages.
// With a body handler, each block's body is handed to it whole.
struct BlockCounter {
    // This state lives from one read to the next, since a stream read can end anywhere, even
    // inside a header.
    unsigned char header[8]{};
    int headerBytes = 0;
    unsigned long bodyLeft = 0;
    std::vector<unsigned char> body;

    // Returns the messages of the headers completed in this chunk, so a block counts before its
    // body has arrived. The header 00 00 00 0A 00 00 00 02 adds 2 and makes the next 10 bytes
    // body. A block of size 0 is counted, but its body handler is not called.
    template <class BodyHandler> long count(const unsigned char* data, size_t size, BodyHandler&& handleBody) {
        long messages = 0;
        while (size > 0) {
            if (bodyLeft > 0) {
                // With 10 body bytes due and 4 at hand, 4 are taken and 6 stay due for the next
                // call.
                const size_t skipped = std::min<size_t>(bodyLeft, size);
                body.insert(body.end(), data, data + skipped);
                bodyLeft -= skipped;
                data += skipped;
                size -= skipped;
                if (bodyLeft == 0) {
                    handleBody(body);
                    body.clear();
                }
                continue;
            }
            header[headerBytes++] = *data++;
            --size;
            if (headerBytes == 8) {
                // The bytes are widened before the shift; as plain ints, a first byte of 0x80 or
                // more would run into the sign bit.
                auto word = [&](int at) {
                    return (unsigned long)header[at] << 24 | (unsigned long)header[at + 1] << 16 |
                           (unsigned long)header[at + 2] << 8 | (unsigned long)header[at + 3];
                };
                bodyLeft = word(0);
                messages += long(word(4));
                headerBytes = 0;
            }
        }
        return messages;
    }
};

struct Link {
    int client;
    int office;
    BlockCounter toOffice;
    BlockCounter fromOffice;
    // forward() copies links from list to list, and the pointer keeps all copies on one tally,
    // whose type cache has to last as long as the connection.
    std::shared_ptr<UrpRequestTally> calls = std::make_shared<UrpRequestTally>();
};

} // namespace

std::map<std::string, long> MessageCountingPipe::callsToOffice() {
    const std::lock_guard<std::mutex> lock(m_tallyMutex);
    return m_calls;
}

// The totals and the map are cleared in separate steps, so they describe the same messages only if
// no traffic passes during the reset.
void MessageCountingPipe::resetCounts() {
    m_toOffice = 0;
    m_fromOffice = 0;
    const std::lock_guard<std::mutex> lock(m_tallyMutex);
    m_calls.clear();
}

// m_socket is built from m_pipeName, which therefore has to be initialised first. The random id
// keeps pipes that exist at the same time apart.
MessageCountingPipe::MessageCountingPipe(const QString& officePipeName)
    : m_pipeName(QStringLiteral("quvena_counted_%1").arg(QUuid::createUuid().toString(QUuid::Id128))),
      m_officeSocket(socketPathOf(officePipeName)), m_socket(socketPathOf(m_pipeName)) {
    m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(m_socket);
    // The mask makes bind create the socket file without access for group or others. It applies to
    // the whole process, hence the immediate restore.
    const mode_t previous = umask(077);
    const bool bound = bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    umask(previous);
    if (!bound || listen(m_listener, 8) != 0 || pipe(m_wake) != 0)
        throw std::runtime_error("cannot open the counting pipe");
    // Started last, because forward() uses the listener and the wake pipe from its first round.
    m_thread = std::thread([this] { forward(); });
}

MessageCountingPipe::~MessageCountingPipe() {
    // The byte ends the poll, which has no timeout. Closing has to wait for the join, as the
    // thread may still be using these descriptors.
    const char stop = 's';
    [[maybe_unused]] const auto written = write(m_wake[1], &stop, 1);
    m_thread.join();
    close(m_listener);
    close(m_wake[0]);
    close(m_wake[1]);
    unlink(m_socket.toLocal8Bit().constData());
}

void MessageCountingPipe::forward() {
    std::vector<Link> links;
    unsigned char buffer[65536];
    for (;;) {
        // The order is fixed: wake pipe, listener, then two entries per link, so link 0 has
        // entries 2 and 3 and link 1 has 4 and 5. The list is rebuilt each round because links
        // come and go.
        std::vector<pollfd> polled{{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        for (const Link& link : links) {
            polled.push_back({link.client, POLLIN, 0});
            polled.push_back({link.office, POLLIN, 0});
        }
        // A poll interrupted by a signal has no usable revents, so the round starts over.
        if (poll(polled.data(), polled.size(), -1) < 0)
            continue;
        if (polled[0].revents)
            break;
        // A link accepted below has no entry in polled yet; this bound keeps the loop from
        // indexing past the end, and the link is served from the next round on.
        const size_t polledLinks = links.size();
        if (polled[1].revents & POLLIN) {
            const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            const int office = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_un address = addressOf(m_officeSocket);
            if (client >= 0 && connect(office, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
                links.push_back({client, office, {}, {}, std::make_shared<UrpRequestTally>()});
            } else {
                // Without an office connection the client's is closed too, so the client sees an
                // end instead of waiting for a reply.
                close(client);
                close(office);
            }
        }
        std::vector<Link> open;
        for (size_t index = 0; index < links.size(); ++index) {
            Link& link = links[index];
            bool closed = false;
            for (const bool fromClient : {true, false}) {
                if (index >= polledLinks || closed)
                    continue;
                const pollfd& ready = polled[2 + 2 * index + (fromClient ? 0 : 1)];
                // Any event leads to the read, not just POLLIN: a hang-up or error then shows as a
                // result of 0 or less and closes the link.
                if (!ready.revents)
                    continue;
                const int from = fromClient ? link.client : link.office;
                const int to = fromClient ? link.office : link.client;
                const ssize_t got = read(from, buffer, sizeof(buffer));
                if (got <= 0) {
                    closed = true;
                    continue;
                }
                // Counting comes before forwarding, so a client that has received a reply finds
                // both the reply and its request in the counts.
                if (fromClient)
                    m_toOffice += link.toOffice.count(buffer, size_t(got), [&](const std::vector<unsigned char>& body) {
                        const std::lock_guard<std::mutex> lock(m_tallyMutex);
                        link.calls->addBlock(body.data(), body.size(), m_calls);
                    });
                else
                    m_fromOffice +=
                        link.fromOffice.count(buffer, size_t(got), [](const std::vector<unsigned char>&) {});
                // A stream write may accept only part of the data; the rest has to follow before
                // the buffer is reused.
                for (ssize_t sent = 0; sent < got;) {
                    const ssize_t wrote = write(to, buffer + sent, size_t(got - sent));
                    if (wrote <= 0) {
                        closed = true;
                        break;
                    }
                    sent += wrote;
                }
            }
            // The end of either side ends both, since neither can go on without the other.
            if (closed) {
                close(link.client);
                close(link.office);
            } else {
                open.push_back(link);
            }
        }
        links = std::move(open);
    }
    for (const Link& link : links) {
        close(link.client);
        close(link.office);
    }
}

} // namespace quvena::bench
