// Writes the picture files the driver and its host load (the K3 front panel) into the
// program folder, drawn by the same code as the window's artwork.
#include <cstdio>

#include <QGuiApplication>

#include "K3PanelArt.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DEVICES-FOLDER\n", argv[0]);
        return 2;
    }
    QGuiApplication application(argc, argv);
    QString folder = QString::fromLocal8Bit(argv[1]);
    return tarnwick::K3PanelImage().save(folder + "/K3_Large.bmp", "BMP") ? 0 : 1;
}
