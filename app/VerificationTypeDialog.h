#pragma once

#include "app/TypeChoiceControls.h"

#include <QWidget>

namespace quvena::office {
struct Environment;
}

namespace quvena::app {

// Form4 "  验资类型": the verification-type dialog. Its 确定(Y) runs ApplyVerificationType
// with the list's text, which closes the dialog in every case.
class VerificationTypeDialog : public QWidget {
    Q_OBJECT
public:
    explicit VerificationTypeDialog(office::Environment& env, QWidget* parent = nullptr);

private:
    void confirm();

    office::Environment& m_env;
    TypeChoiceControls m_controls;
};

} // namespace quvena::app
