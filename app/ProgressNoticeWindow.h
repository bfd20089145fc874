#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace quvena::app {

// A small notice beside the tool window while a long command runs ("正在生成设立报告… 第 23/50
// 名股东"), so that the user sees from the office's window that the program works. It floats
// above the office, takes no focus and no clicks, and paints at once: the command keeps the
// event loop busy until it ends.
class ProgressNoticeWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressNoticeWindow(QWidget* parent = nullptr);

    // Shows the text right below the anchor window (or at the top of the screen without one)
    // and paints it now.
    void showText(const QString& text, QWidget* anchor);
    QString text() const;

private:
    void place(QWidget* anchor);

    QLabel* m_label;
};

} // namespace quvena::app
