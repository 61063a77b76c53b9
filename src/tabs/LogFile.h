#ifndef VOMEL_LOGFILE_H
#define VOMEL_LOGFILE_H

#include <fx.h>
#include <cstdio>

// Opens root/dir/file for appending. `dir` and `file` must each be one
// file-name component (see logNameComponent). `root` must be an existing
// directory; `dir` is created there with mode 0700 when missing, the file
// with mode 0600. Neither `dir` nor `file` may be a symbolic link, and the
// file must be a regular file. NULL when any of this fails; reason, when
// given, then tells why.
FILE* openChatLog(const FXString& root, const FXString& dir, const FXString& file,
                  FXString* reason = NULL);

#endif
