// When the recorder cannot go on at all: memory so short that not even the exception that
// reports it can be made, which ends a C++ program through std::terminate.
#pragma once

// Makes std::terminate write one line, end ffmpeg, remove the unfinished recording and exit with
// code 203 (1 for anything but memory), rather than abort.
void InstallLastResort();
