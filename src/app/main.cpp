// Quillmark Sitewright: the program's entry point.
#include "shell/Application.h"

int main(int argc, char **argv) { return vant::RunApplication(argc, argv); }
