#pragma once

#include <QMainWindow>

// The main window: the file name, the input options, the review grid with its companion pages
// and the output options.
class TfmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfmMain(QWidget* parent = nullptr);
};
