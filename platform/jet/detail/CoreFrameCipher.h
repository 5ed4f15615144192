// The pages of a commit's log frames encrypted on worker threads, and the
// frames written several at a time.  cmake/SqliteCore.cmake puts the
// definition (CoreFrameCipher.inc) into the build's copy of the SQLite core.
// Each page of a data set is encrypted and signed alone, with a nonce of its
// own from the cipher's random numbers; a commit of many pages (an import's)
// did so on the committing thread page by page, each frame written with two
// writes of its own (its header, its page).  Now, for a
// set of at least 64 frames, the committing thread draws the nonces in the
// pages' order, worker threads (one fewer than the processors, at most three)
// and the committing thread encrypt the pages ahead, and the committing thread
// writes the frames in order, up to 24 of them with one write.  The log's
// bytes are those the codec would write with the same nonces.
#pragma once

#include <sqlite3.h>

#ifdef __cplusplus
extern "C" {
#endif

// Sets how many worker threads a commit's frames use: 0 for none (the
// committing thread encrypts every page), -1 for the default.  Returns the
// setting it replaces.  n below -1 only reads the setting.
int xav_frame_cipher_threads(int n);

// How many pages the process's commits have encrypted this way (not through
// the codec), for tests.
sqlite3_int64 xav_frame_cipher_pages(void);

#ifdef __cplusplus
}
#endif
