#pragma once

#include "office/OfficeError.h"

#include <utility>

// The three failure rules of the commands, as small helpers so that a procedure reads like
// its list of steps.
namespace quvena::office {

// A step whose failure is skipped: the procedure goes on with its next step.
// Returns whether the step succeeded.
template <class Step> bool skipOnFailure(Step&& step) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const OfficeError&) {
        return false;
    }
}

// A condition whose evaluation fails counts as holding. An office that ended or stopped
// answering decides nothing, though: the condition then does not hold (no guard message for a
// sheet that could not be looked at), the steps after it fail at once, and the front end says
// why the command did not finish.
template <class Condition> bool holdsUnlessFails(Condition&& condition) {
    try {
        return std::forward<Condition>(condition)();
    } catch (const OfficeError& error) {
        return error.loss() == OfficeLoss::None;
    }
}

// A read whose failure gives a fallback value instead.
template <class Read, class T> T valueOr(Read&& read, T fallback) {
    try {
        return std::forward<Read>(read)();
    } catch (const OfficeError&) {
        return fallback;
    }
}

// A command that ends silently at its first failure (menu commands; toolbar commands,
// after which the toolbar handler goes on). Returns whether the command ran to its end.
template <class Command> bool endsAtFirstFailure(Command&& command) {
    return skipOnFailure(std::forward<Command>(command));
}

} // namespace quvena::office
