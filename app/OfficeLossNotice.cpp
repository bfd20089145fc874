/*
 * Takes the office loss the backend has recorded, at the start and end of a run, and tells the
 * user of one found at the end. A count shared by all runs decides which notice does so.
 */
#include "app/OfficeLossNotice.h"

#include "office/OfficeBackend.h"
#include "office/SpreadsheetSession.h"
#include "ports/Environment.h"
#include "ports/UserMessages.h"

#include <QCoreApplication>

namespace quvena::app {
namespace {

const char* const kContext = "quvena::app::OfficeLossNotice";
const char* const kOfficeDoesNotAnswer =
    QT_TRANSLATE_NOOP("quvena::app::OfficeLossNotice",
                      "办公软件没有响应，命令已停止。请查看办公软件是否在等待输入，它恢复响应后再执行一次命令即可。");
const char* const kOfficeEnded = QT_TRANSLATE_NOOP(
    "quvena::app::OfficeLossNotice", "办公软件已结束，命令没有完成。再次执行命令时将重新连接或启动办公软件。");

// The runs under way; only the outermost one takes the loss.
int g_running = 0;

} // namespace

// The count is read before it goes up: the first run sees 0 and becomes the outermost, a run
// nested in it sees 1 and leaves the loss alone.
OfficeLossNotice::OfficeLossNotice(office::Environment& env) : m_env(env), m_outermost(g_running == 0) {
    ++g_running;
    if (m_outermost)
        m_env.excel.backend().takeOfficeLoss();
}

OfficeLossNotice::~OfficeLossNotice() {
    --g_running;
    if (!m_outermost)
        return;
    switch (m_env.excel.backend().takeOfficeLoss()) {
    case office::OfficeLoss::NoAnswer:
        m_env.messages.inform(QCoreApplication::translate(kContext, kOfficeDoesNotAnswer));
        break;
    case office::OfficeLoss::Ended:
        m_env.messages.inform(QCoreApplication::translate(kContext, kOfficeEnded));
        break;
    case office::OfficeLoss::None:
        break;
    }
}

} // namespace quvena::app
