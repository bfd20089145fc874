#pragma once

#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace quvena::app {

// The controls the two type dialogs share: a frame with a label and the type list, the
// 确定 button, and a frame with the hint.
struct TypeChoiceControls {
    QGroupBox* choiceFrame = nullptr;
    QLabel* listLabel = nullptr;
    QComboBox* combo = nullptr;     // Combo1
    QPushButton* confirm = nullptr; // Command1
    QGroupBox* hintFrame = nullptr;
    QLabel* hint = nullptr;
};

// Builds the controls into the dialog (no layout yet): an editable list with the seven list
// texts in catalogue order, showing "设立", that never adds what the user types to its items.
TypeChoiceControls buildTypeChoiceControls(QWidget* dialog, const QString& choiceFrameTitle,
                                           const QString& listLabelText);

} // namespace quvena::app
