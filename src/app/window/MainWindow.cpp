#include "app/window/MainWindow.h"

TfmMain::TfmMain(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Converter to OFX"));
}
