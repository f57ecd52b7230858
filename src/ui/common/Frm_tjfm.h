#pragma once
// The notice "统计中..." that long statistics, imports and exports show while they run: a fixed,
// centred window without border icons, the task in large red letters (Label1), "请稍候..."
// (Label2) and the current step (Label3).
//
// Use TjfmNotice: it shows the notice, repaints it at once, updates the step line and closes the
// notice when it goes out of scope, also when the work ends with an error.

#include <QDialog>
#include <QPointer>

class QLabel;

namespace quorin::ui {

class TFrm_tjfm : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_tjfm(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;   // the task, large and red
    QLabel *Label2 = nullptr;   // "请稍候..."
    QLabel *Label3 = nullptr;   // the step line

    void setTask(const QString &text);
    void setStep(const QString &text);
    // Paints the window now, while the caller keeps the event loop busy.
    void repaintNow();
};

class TjfmNotice {
public:
    explicit TjfmNotice(const QString &task, QWidget *parent = nullptr);
    ~TjfmNotice();
    TjfmNotice(const TjfmNotice &) = delete;
    TjfmNotice &operator=(const TjfmNotice &) = delete;

    void step(const QString &text);
    TFrm_tjfm *window() const { return m_window; }

private:
    QPointer<TFrm_tjfm> m_window;
};

}  // namespace quorin::ui
