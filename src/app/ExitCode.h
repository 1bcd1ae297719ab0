#pragma once

namespace tf::app {

// What the process's exit status tells; `--help` lists them.
enum ExitCode : int {
    kExitDone = 0,
    kExitFailed = 1,        // a scene did not load, an autoplayed battle did not end, ...
    kExitScriptFailed = 3,  // a --script step failed (it says which on standard error)
    kExitNotSaved = 4,      // the run ended with progress that could not be saved
    kExitFolderInUse = 5,   // another copy of the game holds the data folder
};

}  // namespace tf::app
