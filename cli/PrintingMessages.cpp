/*
 * Prints each message to the error stream and answers at once, so a command never waits for input.
 */
#include "cli/PrintingMessages.h"

namespace quvena::cli {

office::MessageAnswer PrintingMessages::ask(const QString& text, const QString& title, office::MessageIcon,
                                            office::MessageButtons buttons) {
    // Counts questions as well as plain notices.
    ++m_count;
    m_errors << '[' << title << "] " << text << '\n';
    m_errors.flush();
    switch (buttons) {
    case office::MessageButtons::Ok:
        return office::MessageAnswer::Ok;
    case office::MessageButtons::OkCancel:
        return office::MessageAnswer::Cancel;
    case office::MessageButtons::YesNo:
        return office::MessageAnswer::No;
    }
    // Reached only for a value outside the three button sets above.
    return office::MessageAnswer::Ok;
}

} // namespace quvena::cli
