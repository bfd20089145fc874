/*
 * Builds a small fixed-size window with logo, product name and version inside a frame of ruled
 * lines. The constructor does all the work: it creates the widgets as children of the window, so
 * Qt deletes them with it, and places them in a five-column grid. The button and the Escape key
 * both end in QWidget::close().
 */
#include "app/AboutDialog.h"

#include "app/CloseOnEscape.h"
#include "app/ToolbarIcons.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quvena::app {
namespace {

QFrame* decorativeLine(QWidget* parent, int number, QFrame::Shape shape) {
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("Line%1").arg(number));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// Qt::Dialog makes this plain QWidget a window of its own even when it has a parent.
AboutDialog::AboutDialog(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("gy"));
    setWindowTitle(tr("关于 "));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(productLogo(64));
    picture->setFixedSize(64, 64);

    auto* name = new QLabel(tr("Quvena验资系统"), this);
    name->setObjectName(QStringLiteral("lblTitle"));
    QFont nameFont = name->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.6);
    nameFont.setBold(true);
    name->setFont(nameFont);
    auto* version = new QLabel(QStringLiteral("Ver 2.0"), this);
    version->setObjectName(QStringLiteral("lblVersion"));

    auto* ok = new QPushButton(tr("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    closeOnEscape(this);

    // Nine decorative lines: a double rule above and below the logo and name, a rule under
    // the name, a rule on either side of the logo and the text, and a double rule at the foot.
    auto* layout = new QGridLayout(this);
    // The numbers are row, column, row span and column span: 0, 0, 1, 5 crosses all five columns
    // of row 0.
    layout->addWidget(decorativeLine(this, 1, QFrame::HLine), 0, 0, 1, 5);
    layout->addWidget(decorativeLine(this, 2, QFrame::HLine), 1, 0, 1, 5);
    // Spans rows 2 to 4, beside the name, the rule under it and the version.
    layout->addWidget(decorativeLine(this, 3, QFrame::VLine), 2, 0, 3, 1);
    layout->addWidget(picture, 2, 1, 3, 1, Qt::AlignCenter);
    layout->addWidget(name, 2, 3);
    layout->addWidget(decorativeLine(this, 4, QFrame::HLine), 3, 3);
    layout->addWidget(version, 4, 3);
    layout->addWidget(decorativeLine(this, 5, QFrame::VLine), 2, 4, 3, 1);
    layout->addWidget(decorativeLine(this, 6, QFrame::HLine), 5, 0, 1, 5);
    layout->addWidget(decorativeLine(this, 7, QFrame::HLine), 6, 0, 1, 5);
    layout->addWidget(ok, 7, 3, Qt::AlignRight);
    layout->addWidget(decorativeLine(this, 8, QFrame::HLine), 8, 0, 1, 5);
    layout->addWidget(decorativeLine(this, 9, QFrame::HLine), 9, 0, 1, 5);
    // Column 2 holds no widget; its minimum width is the gap between logo and text.
    layout->setColumnMinimumWidth(2, 12);
    layout->setColumnStretch(3, 1);
    layout->setVerticalSpacing(2);
    // Taken last, because the size hint depends on everything in the layout. The width is at least
    // 340, while the 0 leaves the height as hinted: 280 by 150 becomes 340 by 150.
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}

} // namespace quvena::app
