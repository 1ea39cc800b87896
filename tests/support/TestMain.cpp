// SPDX-License-Identifier: AGPL-3.0-or-later
#include "support/TestEnvironment.h"

// Hands the whole run to RunTests, whose result becomes the exit code.
int main(int argc, char** argv)
{
    return TestEnvironment::RunTests(argc, argv);
}
