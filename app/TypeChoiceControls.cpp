#include "app/TypeChoiceControls.h"

#include "types/VerificationType.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace quvena::app {

namespace {

// Enter in the type's text confirms, as the default button promises: an editable combo box keeps
// the key to itself (and hands it to its text a second time), so the window never sees it. While
// the list is open, Enter picks an entry there instead.
class ConfirmOnEnter : public QObject {
public:
    ConfirmOnEnter(QObject* owner, QPushButton* confirm) : QObject(owner), m_confirm(confirm) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier &&
                m_confirm && m_confirm->isEnabled()) {
                m_confirm->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QPushButton> m_confirm;
};

} // namespace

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

    controls.confirm =
        new QPushButton(QCoreApplication::translate("quvena::app::TypeChoiceControls", "确定(Y)"), dialog);
    controls.confirm->setObjectName(QStringLiteral("Command1"));
    controls.confirm->setDefault(true);
    controls.confirm->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Y));
    // The key reaches the box first where the box has the focus (as on a real screen, where the box
    // hands it on to its text without the text's filters), the text first where it is typed into.
    auto* confirmOnEnter = new ConfirmOnEnter(controls.combo, controls.confirm);
    controls.combo->installEventFilter(confirmOnEnter);
    controls.combo->lineEdit()->installEventFilter(confirmOnEnter);

    controls.hintFrame = new QGroupBox(QCoreApplication::translate("quvena::app::TypeChoiceControls", "说明"), dialog);
    controls.hint = new QLabel(
        QCoreApplication::translate("quvena::app::TypeChoiceControls", "请在该下拉框内选择验资类型，然后单击“确定”。"),
        controls.hintFrame);
    controls.hint->setWordWrap(true);
    auto* hintBox = new QVBoxLayout(controls.hintFrame);
    hintBox->addWidget(controls.hint);
    return controls;
}

} // namespace quvena::app
