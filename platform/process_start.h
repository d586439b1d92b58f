// What every program does before anything else: no file it opens may take the place of a closed
// standard stream, and a file size limit is a failed write, not the end of the program.
#pragma once

namespace platform {

/// Opens each of the descriptors 0, 1, 2 that is closed on /dev/null (so the first file opened
/// later cannot become the screen or the keyboard), and ignores SIGXFSZ (a write past the file
/// size limit then fails with EFBIG, like a full disk). Call it first thing in main().
void PrepareProcess();

/// For a program that runs a short while and allocates as it goes (deduktion): the heap grows a
/// megabyte at a time and is not given back before the exit. Each growth was a system call, and
/// memory given back in between was touched anew; untouched room costs nothing.
void GrowHeapInLargeSteps();

}  // namespace platform
