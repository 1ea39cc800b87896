/*
 * Hands the command line to RunTests and returns its result as exit code.
 */
#include "support/TestEnvironment.h"

int main(int argc, char** argv)
{
    return TestEnvironment::RunTests(argc, argv);
}
