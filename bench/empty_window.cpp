// What the start-up benchmark compares the program with: a main window as large, with a menu bar.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu("&File");
    window.setGeometry(window.screen()->availableGeometry());
    window.show();
    return QApplication::exec();
}
