#include "app/ApplicationSetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quvena::app {

void setUpApplication() {
    QApplication::setApplicationName(QStringLiteral("Quvena"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's own texts (the context menu of every text field, the standard buttons, the file
    // dialogs) in Simplified Chinese, as the program's own, whatever the desktop's language.
    // Without the translations installed they stay English.
    static QTranslator* qtTexts = nullptr;
    if (!qtTexts) {
        qtTexts = new QTranslator(QCoreApplication::instance());
        if (qtTexts->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qtTexts);
    }
}

} // namespace quvena::app
