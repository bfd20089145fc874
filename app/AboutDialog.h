#pragma once

#include <QWidget>

namespace quvena::app {

// gy "关于 ": the product logo, name and version; 确定(&O) closes it.
class AboutDialog : public QWidget {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace quvena::app
