#pragma once

// Development settings, read by GameManager only.
struct Config {
    bool UseSpreadsheetUpdater = false;
    int TargetFrameRate = 60;
    int VSyncCount = 1;
};
