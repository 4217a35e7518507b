#pragma once
// Warnings about resource files, each told once: a damaged file that the game
// asks for again and again must not fill the log with the same line. Loaders
// still try a failed file again when asked (it may have been mended); only the
// repeated text is dropped. Clearing a media cache forgets what was told.

namespace eng {

// logWarning, unless this very text has been told already.
void warnOnce(const char* format, ...) __attribute__((format(printf, 1, 2)));
void forgetToldWarnings();

}  // namespace eng
