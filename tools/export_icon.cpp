// Writes the program icon, drawn in code, as a PNG for the desktop's icon theme.
#include "shell/glyphs.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    return bitloom::ProgramIcon().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
