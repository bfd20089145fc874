#pragma once

#include <QString>

#include <sys/types.h>

namespace quvena::office::lo {

// The socket file of an office pipe, where the office's runtime creates it for this user:
// <temporary folder>/OSL_PIPE_<uid>_<pipe name>.
QString pipeSocketPath(const QString& pipeName);

// What a connect to the socket of an office pipe found.
struct PipeSocket {
    enum class State {
        Connected,        // fd is a connected socket to a process of this user
        NothingListening, // no socket file, or a stale one that refuses: no office on this pipe
        Busy,             // an office holds the pipe but takes no connection now (queue full)
        Untrusted,        // not a socket of this user's own: never connect (reason says why)
    };
    State state = State::NothingListening;
    int fd = -1;           // Connected: the caller owns it
    pid_t listenerPid = 0; // Connected: the process that listens on the pipe
    QString reason;
};

// Checks the socket file before anything is sent: it must be a socket (lstat, no symbolic
// link), owned by this user, with no group or other bits. A socket of this user's own with
// such bits (a pipe handed to an office that runs with a wider umask) is narrowed to the owner
// first; one that cannot be narrowed is refused. Then connects without blocking and checks the
// peer's credentials: the listening process must run as this user, too.
PipeSocket connectPipeSocket(const QString& pipeName);

// Removes the socket file of a pipe whose office has ended, when it is this user's and nothing
// listens on it any more. Returns whether a file was removed.
bool removeStalePipeSocket(const QString& pipeName);

} // namespace quvena::office::lo
