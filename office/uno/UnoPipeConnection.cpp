/*
 * Carries the bridge's bytes over a connected socket and keeps the time since which the office has
 * owed an answer. A write starts that time if none is running, and received bytes clear it. Both
 * fields that change are atomic, so a watchdog can look and abort while another thread waits in a
 * read.
 */
#include "office/uno/UnoPipeConnection.h"

#include "office/uno/UnoStrings.h"

#include <com/sun/star/io/IOException.hpp>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

using namespace css;

namespace quvena::office::lo {

// Takes over the descriptor: the destructor closes it, so the caller must not.
UnoPipeConnection::UnoPipeConnection(int fd, const QString& description) : m_fd(fd), m_description(description) {}

UnoPipeConnection::~UnoPipeConnection() {
    ::close(m_fd);
}

// As the office's own pipe connection: all the bytes asked for, fewer only at the end of the
// stream (the bridge then ends).
sal_Int32 UnoPipeConnection::read(uno::Sequence<sal_Int8>& bytes, sal_Int32 count) {
    if (m_closed)
        throw io::IOException("the connection to the office is closed");
    if (bytes.getLength() != count)
        bytes.realloc(count);
    sal_Int32 done = 0;
    while (done < count) {
        // May deliver less than asked: for 8 bytes, perhaps 3 and then 5. An end of stream or an
        // error leaves the loop with what has arrived.
        const ssize_t got = ::recv(m_fd, bytes.getArray() + done, size_t(count - done), 0);
        if (got > 0) {
            done += sal_Int32(got);
            m_unansweredSince = 0;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        break;
    }
    return done;
}

void UnoPipeConnection::write(const uno::Sequence<sal_Int8>& bytes) {
    if (m_closed)
        throw io::IOException("the connection to the office is closed");
    Clock::rep none = 0;
    // Succeeds only from 0, so a second write before an answer keeps the earlier time.
    m_unansweredSince.compare_exchange_strong(none, Clock::now().time_since_epoch().count());
    const sal_Int8* data = bytes.getConstArray();
    size_t left = size_t(bytes.getLength());
    while (left > 0) {
        // Without MSG_NOSIGNAL, writing to an office that has gone would raise SIGPIPE, which by
        // default ends this program.
        const ssize_t sent = ::send(m_fd, data, left, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            throw io::IOException("the office's end of the pipe is gone");
        data += sent;
        left -= size_t(sent);
    }
}

void UnoPipeConnection::close() {
    if (!m_closed.exchange(true))
        ::shutdown(m_fd, SHUT_RDWR); // wakes the bridge's reader; the descriptor goes with the object
}

rtl::OUString UnoPipeConnection::getDescription() {
    return toOUString(m_description);
}

UnoPipeConnection::Clock::time_point UnoPipeConnection::unansweredSince() const {
    return Clock::time_point(Clock::duration(m_unansweredSince.load()));
}

// Leaves m_closed alone: a waiting read() returns short, as at the end of the stream, and write()
// throws.
void UnoPipeConnection::abort() {
    ::shutdown(m_fd, SHUT_RDWR);
}

} // namespace quvena::office::lo
