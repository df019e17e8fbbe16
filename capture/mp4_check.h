// Whether an MP4 that ffmpeg says it finished is whole. ffmpeg can report a failed write of the
// file's trailer (a disk that fills up while the index is written) and still exit with 0, so the
// recorder looks at the file itself before giving it OUTPUT's name.
#pragma once

#include <string>

// Whether the file open at fd is a whole MP4: its top-level boxes follow one another to its very
// end, none cut short, and the index (moov) is among them. False with the reason in error.
bool IsWholeMp4(int fd, std::string& error);
