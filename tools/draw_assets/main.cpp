// korvelix-draw-assets: draws the pictures the program shows and writes them
// into the directory named on the command line.
//
// To regenerate the committed pictures, from the repository root:
//   cmake -S tools/draw_assets -B /tmp/draw-build && cmake --build /tmp/draw-build
//   QT_QPA_PLATFORM=offscreen /tmp/draw-build/korvelix-draw-assets assets
// and look at the results before committing them. The lettering uses the
// DejaVu Sans and P052 (URW Palladio) faces of Debian's fonts-dejavu-core and
// fonts-urw-base35; with other fonts the letters come out slightly different.
//
// Every picture is drawn from code rather than kept only as a bitmap so that
// the @2x versions for high-DPI screens are the same drawing redrawn at twice
// the resolution, and so that a fix to one drawing fixes both sizes.

#include "about_picture.h"
#include "app_icon.h"
#include "image_files.h"
#include "page_pictures.h"
#include "palette16.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

namespace {

using namespace draw_assets;

struct PagePicture {
    const char* name;
    QImage (*draw)(int scale);
};

// image5 on page 5 shows image4, so there is no file of its own.
constexpr PagePicture kPagePictures[] = {
    {"image1", drawParallelCircuit},
    {"image2", drawSingleLayerCoil},
    {"image3", drawMultiLayerCoil},
    {"image4", drawRingCore},
    {"image6", drawCapacitorNetwork},
};

void report(const QString& path, const QImage& image)
{
    std::printf("%-28s %4d x %-4d\n", qPrintable(QDir::current().relativeFilePath(path)),
                image.width(), image.height());
}

void writeAll(const QDir& out)
{
    for (const PagePicture& pic : kPagePictures) {
        for (int scale : {1, 2}) {
            const QImage img = pic.draw(scale);
            const QString file = QString::fromLatin1(pic.name) + (scale == 2 ? "@2x.bmp" : ".bmp");
            writeBmp24(img, out.filePath(file));
            report(out.filePath(file), img);
        }
    }

    for (int scale : {1, 2}) {
        const QImage img = drawAboutPicture(scale);
        const QString file = scale == 2 ? "about@2x.bmp" : "about.bmp";
        writeBmp4(img, out.filePath(file));
        report(out.filePath(file), img);
    }

    for (int size : {32, 64, 128, 256}) {
        const QImage icon = drawAppIcon(size);
        const QString file = size == 32 ? QStringLiteral("korvelix.png")
                                        : QStringLiteral("korvelix-%1.png").arg(size);
        writePng(icon, out.filePath(file));
        report(out.filePath(file), icon);
        if (size == 32) {
            QImage transparent;
            const QImage indexed = toPalette16Exact(icon, &transparent);
            writeIco4(indexed, transparent, out.filePath("korvelix.ico"));
            report(out.filePath("korvelix.ico"), icon);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvelix-draw-assets <output directory>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    try {
        writeAll(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvelix-draw-assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
