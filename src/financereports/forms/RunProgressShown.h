#pragma once
// The progress of the finance report window's long runs (the regenerations, the level summary, the
// takeover of the bureau's analysis): shown in the window's own panel when the window hands a sink,
// else in the notice "统计中..." for as long as the run lasts.

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace quorin::ui {
class TjfmNotice;
}

namespace quorin::financereports {

// The window's progress panel: its text, and the bar's position and maximum (a maximum of 0: no
// count, the bar only says that the run goes on). An empty text hides the panel.
using ProgressSink = std::function<void(const QString &text, int position, int maximum)>;

// Shows a run's progress for as long as it lives: in the sink given, else in the notice with the
// task as its caption. Its end hides the panel or closes the notice, whether the run ended well, on
// a refusal or on an error.
class RunProgressShown {
public:
    RunProgressShown(QWidget *window, const ProgressSink &sink, const QString &task);
    ~RunProgressShown();
    RunProgressShown(const RunProgressShown &) = delete;
    RunProgressShown &operator=(const RunProgressShown &) = delete;

    // The step's text, and the position and maximum when the run counts; the window repaints.
    void show(const QString &text, int position = 0, int maximum = 0);

private:
    ProgressSink m_sink;
    std::unique_ptr<ui::TjfmNotice> m_notice;
};

}  // namespace quorin::financereports
