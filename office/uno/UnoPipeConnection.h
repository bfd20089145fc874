#pragma once

#include <com/sun/star/connection/XConnection.hpp>
#include <cppuhelper/implbase1.hxx>

#include <QString>

#include <atomic>

namespace quvena::office::lo {

// The byte stream under the bridge to an office: a socket that this program connected and
// checked itself (see connectPipeSocket), so that nothing goes to a socket of another user's
// and the process at the other end is known.
class UnoPipeConnection : public cppu::WeakImplHelper1<css::connection::XConnection> {
public:
    UnoPipeConnection(int fd, const QString& description);
    ~UnoPipeConnection() override;

    sal_Int32 SAL_CALL read(css::uno::Sequence<sal_Int8>& bytes, sal_Int32 count) override;
    void SAL_CALL write(const css::uno::Sequence<sal_Int8>& bytes) override;
    void SAL_CALL flush() override {}
    void SAL_CALL close() override;
    rtl::OUString SAL_CALL getDescription() override;

private:
    const int m_fd;
    const QString m_description;
    std::atomic<bool> m_closed{false};
};

} // namespace quvena::office::lo
