#pragma once

#include "ports/UserMessages.h"

#include <QTextStream>

namespace quvena::cli {

// The command line's user: every message goes to standard error (or the stream given).
// Nobody is there to answer, so a question gets the cautious answer (No, Cancel).
class PrintingMessages : public office::UserMessages {
public:
    explicit PrintingMessages(QTextStream& errors) : m_errors(errors) {}
    office::MessageAnswer ask(const QString& text, const QString& title, office::MessageIcon icon,
                              office::MessageButtons buttons) override;
    int count() const { return m_count; }

private:
    QTextStream& m_errors;
    int m_count = 0;
};

} // namespace quvena::cli
