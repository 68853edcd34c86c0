// The host window: the task window's menu bar above the desktop on which all frames lie.
#pragma once

#include <QWidget>

class QMenuBar;

namespace platform {

class QtWindow;

class Host : public QWidget {
public:
    Host();

    QWidget& Desktop() { return *desktop_; }
    QMenuBar& MenuBar() { return *menuBar_; }

    // Null while there is none.
    QtWindow* TaskWindow() const { return taskWindow_; }
    void SetTaskWindow(QtWindow* window) { taskWindow_ = window; }

    // Brings the desktop up to the host's size; a hidden widget gets no resize events.
    void LayOut();
    // Tells the application that the user turned to the program or away from it.
    void NoteActivation(bool active);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    QMenuBar* menuBar_;
    QWidget* desktop_;
    QtWindow* taskWindow_ = nullptr;
    bool wasMinimized_ = false;
    bool wasActive_ = true;
};

// Made on first use.
Host& TheHost();
Host* HostIfAny();
void DestroyHost();

// Lives while a top-level dialog of the program is up, whose coming and going is not the user
// turning to another program.
class TopLevelDialog {
public:
    TopLevelDialog();
    ~TopLevelDialog();
    TopLevelDialog(const TopLevelDialog&) = delete;
    TopLevelDialog& operator=(const TopLevelDialog&) = delete;

    // The host, if it is showing.
    QWidget* Parent() const;
};

}  // namespace platform
