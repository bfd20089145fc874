#include "app/TypeChoiceControls.h"

#include "types/VerificationType.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quvena::app {

TypeChoiceControls buildTypeChoiceControls(QWidget* dialog, const QString& choiceFrameTitle,
                                           const QString& listLabelText) {
    TypeChoiceControls controls;
    controls.choiceFrame = new QGroupBox(choiceFrameTitle, dialog);
    controls.listLabel = new QLabel(listLabelText, controls.choiceFrame);
    controls.combo = new QComboBox(controls.choiceFrame);
    controls.combo->setObjectName(QStringLiteral("Combo1"));
    controls.combo->setEditable(true);
    controls.combo->setInsertPolicy(QComboBox::NoInsert);
    // What the user types is compared exactly: no completion may turn "分期" into a list text.
    controls.combo->setCompleter(nullptr);
    for (const types::VerificationType& type : types::verificationTypes())
        controls.combo->addItem(type.listText);
    controls.combo->setCurrentIndex(0);
    controls.combo->setEditText(QStringLiteral("设立"));
    controls.combo->setMinimumContentsLength(14);
    controls.listLabel->setBuddy(controls.combo);

    auto* choiceRow = new QHBoxLayout(controls.choiceFrame);
    choiceRow->addWidget(controls.listLabel);
    choiceRow->addWidget(controls.combo, 1);

    controls.confirm = new QPushButton(QStringLiteral("确定(Y)"), dialog);
    controls.confirm->setObjectName(QStringLiteral("Command1"));
    controls.confirm->setDefault(true);
    controls.confirm->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Y));

    controls.hintFrame = new QGroupBox(QStringLiteral("说明"), dialog);
    controls.hint = new QLabel(QStringLiteral("请在该下拉框内选择验资类型，然后单击“确定”。"), controls.hintFrame);
    controls.hint->setWordWrap(true);
    auto* hintBox = new QVBoxLayout(controls.hintFrame);
    hintBox->addWidget(controls.hint);
    return controls;
}

} // namespace quvena::app
