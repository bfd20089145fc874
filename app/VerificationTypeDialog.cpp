/*
 * Lets the user pick or type a verification type and passes its text on at each click of the
 * confirm button; the click handler itself does not close the dialog.
 */
#include "app/VerificationTypeDialog.h"

#include "app/BusyCursor.h"
#include "app/CloseOnEscape.h"
#include "app/OfficeLossNotice.h"
#include "types/VerificationTypeCommands.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace quvena::app {

VerificationTypeDialog::VerificationTypeDialog(office::Environment& env, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_env(env),
      m_controls(buildTypeChoiceControls(this, tr("请选择"), tr("验资类型："))) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(tr("  验资类型"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);

    auto* top = new QHBoxLayout;
    top->addWidget(m_controls.choiceFrame, 1);
    top->addWidget(m_controls.confirm, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_controls.hintFrame);
    // Needs the filled layout, which the size hint comes from: a hint of 300 × 120 gives 380 ×
    // 120, while 420 × 120 stays.
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));

    connect(m_controls.confirm, &QPushButton::clicked, this, &VerificationTypeDialog::confirm);
    closeOnEscape(this);
}

void VerificationTypeDialog::confirm() {
    // Declared before the busy cursor, so destroyed after it.
    const OfficeLossNotice notice(m_env);
    BusyCursor busy;
    // The box is editable: this may be typed text that matches no list entry.
    types::ApplyVerificationType(m_env, m_controls.combo->currentText());
}

} // namespace quvena::app
