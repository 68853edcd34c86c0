// Runs the tests of one program, each in a process of its own: the program keeps process-wide state
// and its modules are never unloaded, so no test may inherit another's.
#pragma once

extern "C" int QxRunTests(int argc, char** argv);
