// Writes the radios' pictures into the folder given: the build lays them beside the driver.
#include <QGuiApplication>
#include <QString>

#include <cstdio>

#include "RadioPicture.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool written = tarnwick::DrawRadioPicture(true).save(folder + "/K3_Large.bmp", "BMP") &&
                         tarnwick::DrawRadioPicture(false).save(folder + "/K2.bmp", "BMP");
    return written ? 0 : 1;
}
