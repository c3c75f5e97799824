// The yardstick of bench/window-startup.sh: a bare QMainWindow with one label.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setCentralWidget(new QLabel(QStringLiteral("A bare window with one label"), &window));
    window.show();
    return QApplication::exec();
}
