// Writes the program icon, drawn in code, as PNG files for the desktop's icon theme:
// DIR/NxN/apps/NAME.png for every size N given.
#include "shell/controls/icon_sizes.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s DIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QImage icon = bitloom::programIconAt(size);
        if (icon.isNull()) {
            std::fprintf(stderr, "%s: no icon drawn for size %s\n", argv[0], argv[i]);
            return 1;
        }
        const QString apps = QStringLiteral("%1/%2x%2/apps").arg(dir).arg(size);
        if (!QDir().mkpath(apps) || !icon.save(QStringLiteral("%1/%2.png").arg(apps, name), "PNG")) {
            std::fprintf(stderr, "%s: cannot write the %s icon into %s\n", argv[0], argv[i], argv[1]);
            return 1;
        }
    }
    return 0;
}
