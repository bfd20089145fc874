#pragma once

#include <com/sun/star/connection/XConnection.hpp>
#include <cppuhelper/implbase1.hxx>

#include <QString>

#include <atomic>
#include <chrono>

namespace quvena::office::lo {

// The byte stream under the bridge to an office: a socket that this program connected and
// checked itself (see connectPipeSocket), so that nothing goes to a socket of another user's
// and the process at the other end is known. It notes when the office last owed an answer, so
// that a watchdog can tell an office that does not answer (abort() then ends every call that
// waits on it).
class UnoPipeConnection : public cppu::WeakImplHelper1<css::connection::XConnection> {
public:
    using Clock = std::chrono::steady_clock;

    UnoPipeConnection(int fd, const QString& description);
    ~UnoPipeConnection() override;

    sal_Int32 SAL_CALL read(css::uno::Sequence<sal_Int8>& bytes, sal_Int32 count) override;
    void SAL_CALL write(const css::uno::Sequence<sal_Int8>& bytes) override;
    void SAL_CALL flush() override {}
    void SAL_CALL close() override;
    rtl::OUString SAL_CALL getDescription() override;

    // Since when bytes sent have had nothing back; Clock::time_point{} when nothing is owed.
    Clock::time_point unansweredSince() const;
    // Forgets what was sent before now: a message that wants no answer (a release) sent while
    // the program was idle is owed nothing.
    void forgetUnanswered() { m_unansweredSince = 0; }
    // Breaks the stream: reads and writes fail, the bridge ends, and waiting calls throw.
    void abort();

private:
    const int m_fd;
    const QString m_description;
    std::atomic<bool> m_closed{false};
    std::atomic<Clock::rep> m_unansweredSince{0};
};

} // namespace quvena::office::lo
