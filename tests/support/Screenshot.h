#pragma once
#include <string>

#include "support/TestEngine.h"

namespace testing_support {

// Writes what the engine shows now to screenshots/<stem>.png of the build folder, for a person to look
// at, and checks that a whole picture came out.
void WriteScreenshot(TestEngine& engine, const std::string& stem);

}  // namespace testing_support
