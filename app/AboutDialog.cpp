#include "app/AboutDialog.h"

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

AboutDialog::AboutDialog(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("gy"));
    setWindowTitle(QStringLiteral("关于 "));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(productLogo(64));
    picture->setFixedSize(64, 64);

    auto* name = new QLabel(QStringLiteral("Quvena验资系统"), this);
    name->setObjectName(QStringLiteral("lblTitle"));
    QFont nameFont = name->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.6);
    nameFont.setBold(true);
    name->setFont(nameFont);
    auto* version = new QLabel(QStringLiteral("Ver 2.0"), this);
    version->setObjectName(QStringLiteral("lblVersion"));

    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);

    // Nine decorative lines: a double rule under the title, a frame of four around the logo,
    // and a double rule plus one short rule above the button.
    auto* layout = new QGridLayout(this);
    layout->addWidget(decorativeLine(this, 1, QFrame::HLine), 0, 0, 1, 3);
    layout->addWidget(decorativeLine(this, 2, QFrame::VLine), 1, 0, 3, 1);
    layout->addWidget(picture, 1, 1, 3, 1, Qt::AlignCenter);
    layout->addWidget(name, 1, 2);
    layout->addWidget(decorativeLine(this, 3, QFrame::HLine), 2, 2);
    layout->addWidget(version, 3, 2);
    layout->addWidget(decorativeLine(this, 4, QFrame::HLine), 4, 0, 1, 3);
    layout->addWidget(decorativeLine(this, 5, QFrame::HLine), 5, 0, 1, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(decorativeLine(this, 6, QFrame::HLine), 1);
    bottom->addWidget(decorativeLine(this, 7, QFrame::VLine));
    bottom->addWidget(ok);
    bottom->addWidget(decorativeLine(this, 8, QFrame::VLine));
    layout->addLayout(bottom, 6, 0, 1, 3);
    layout->addWidget(decorativeLine(this, 9, QFrame::HLine), 7, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}

} // namespace quvena::app
