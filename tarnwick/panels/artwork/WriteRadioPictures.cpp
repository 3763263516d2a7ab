// Writes the K2's picture into the folder given: the build lays it beside the driver (the
// front panel's own code draws the K3's).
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
    return tarnwick::DrawRadioPicture(false).save(folder + "/K2.bmp", "BMP") ? 0 : 1;
}
