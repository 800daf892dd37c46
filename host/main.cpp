// Kelm: the program a person starts. Opens the window and runs the application in it.

#include "main.h"
#include "runHost.h"

int main(int argc, char **argv)
{
    return runHost(argc, argv, appMain, appCommand);
}
