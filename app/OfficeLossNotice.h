#pragma once

namespace quvena::office {
struct Environment;
}

namespace quvena::app {

// What the user starts that calls the office — a toolbar or menu command, a button of one of the
// program's windows — holds one of these for its run. At its start a loss an earlier run left
// untold is forgotten; at its end, when the office ended or stopped answering meanwhile, the user
// reads so (the steps themselves end silently), and the next run reattaches to an office or
// starts one. A run inside another (a double-click in a question a command asks) leaves the loss
// to the outer one: the command it belongs to ends at that loss, and nothing of it reaches an
// office again.
class OfficeLossNotice {
public:
    explicit OfficeLossNotice(office::Environment& env);
    ~OfficeLossNotice();
    OfficeLossNotice(const OfficeLossNotice&) = delete;
    OfficeLossNotice& operator=(const OfficeLossNotice&) = delete;

private:
    office::Environment& m_env;
    bool m_outermost;
};

} // namespace quvena::app
