/*
 * Passes the command line to QxRunTests and exits with its result.
 */
#include "tests/support/test_runner.h"

int main(int argc, char** argv) { return QxRunTests(argc, argv); }
