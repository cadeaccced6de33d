/*
 * Runs the display, passing the arguments on and returning its exit code.
 */
#include "shell/startup.h"

int main(int argc, char** argv) {
    return runDisplay(argc, argv);
}
