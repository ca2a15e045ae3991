/*
 * Prints the start usage and returns 0 when any argument is --help or -h, before QApplication is
 * built; otherwise it hands the application to RunTarv.
 */
#include "shell/StartUp.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    // Help needs no display.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(StartUsage().toLocal8Bit().constData(), stdout);
            return 0;
        }
    QApplication app(argc, argv);
    return RunTarv(app);
}
