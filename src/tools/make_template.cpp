// Writes the template database that ships beside the program.
#include "common/TemplateBuilder.h"

#include <QCoreApplication>
#include <cstdio>

// Exit code 2 means a wrong argument count, 1 a failed build with its reason on stderr, 0 success.
// The path is read in the local 8-bit encoding.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kyuyo_template <path to Kyuyo.mdb>\n");
        return 2;
    }
    QString error;
    if (!common::buildTemplateDatabase(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "kyuyo_template: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
