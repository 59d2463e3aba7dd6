#pragma once

#include <string>

#include "platform/core/Result.h"

namespace platform {

// One step of the file calls Files makes.
enum class FileStep { OpenRead, Read, OpenWrite, Write, Flush, Close, Rename, FolderFlush };

// Failures made on purpose in Files, so that the game's handling of a full disk, a denied
// permission or a failing device can be checked without one: the game run with
// --inject-file-error, and tests. Nothing fails unless a fault is set.
class FileFaults {
  public:
    struct Fault {
        FileStep step = FileStep::Write;
        // The errno the step fails with, as the system would set it.
        int error = 0;
        // Only calls on paths that contain this fail; empty: every path.
        std::string pathPart;
    };

    static void Set(const Fault& fault);
    static void Clear();
    // The errno a call of `step` on `path` fails with now; 0 when it goes ahead.
    static int Check(FileStep step, const std::string& path);

    // "STEP:ERROR", STEP one of open-read, read, open-write, write, flush, close, rename,
    // folder-flush and ERROR one of ENOSPC, EACCES, EROFS, EIO, EMFILE, EDQUOT, EPERM.
    static Result<Fault> Parse(const std::string& text);
};

}  // namespace platform
