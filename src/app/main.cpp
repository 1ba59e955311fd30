// Quillmark Sitewright: the program's entry point.
#include "shell/Application.h"

#include <QtGlobal>

int main(int argc, char **argv) {
    // The pictures live in a static library; this keeps them in the program.
    Q_INIT_RESOURCE(vant_icons);
    return vant::RunApplication(argc, argv);
}
