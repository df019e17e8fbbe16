// What the web target's files share: the page's side of the machine, as imports of the
// WebAssembly module. The page (lumivane.js) implements each one.
//
// Three of them suspend the program: the module is built with binaryen's asyncify, which lets
// the page unwind the stack at those calls, give the browser its turn, and rewind to carry on
// exactly where the program was. Everything else here returns at once.
#pragma once

#include <stdint.h>

#define PAGE_IMPORT(name) __attribute__((import_module("lumivane"), import_name(#name)))
#define PAGE_EXPORT(name) __attribute__((export_name(#name)))

// Suspends at every shown frame: the page paints it and resumes the program when the next
// frame is due, at 70 a second.
PAGE_IMPORT(FrameShown) void PageFrameShown();
// Suspends for good: the program has ended with code; the page shows how.
PAGE_IMPORT(ProgramEnded) void PageProgramEnded(uint8_t code);
// Suspends while the page fetches the file name from beside it; returns a DOS error number
// (0 when the file came) and sets handle.
PAGE_IMPORT(OpenFile) uint16_t PageOpenFile(const char* name, int32_t* handle);

// count bytes of the opened file from where the last read ended into buffer; returns how many
// there were.
PAGE_IMPORT(ReadFile) uint16_t PageReadFile(int32_t handle, uint8_t* buffer, uint16_t count);
PAGE_IMPORT(CloseFile) void PageCloseFile(int32_t handle);
// The display's mode switches, which the page shows as the canvas or the text screen.
PAGE_IMPORT(GraphicsMode) void PageGraphicsMode();
PAGE_IMPORT(TextMode) void PageTextMode();
// Length bytes of text at the text screen's cursor: a console line or the error report.
PAGE_IMPORT(WriteText) void PageWriteText(const char* text, uint16_t length);
// Where the function that calls this was called from, as an offset into the module's code,
// read off the browser's own stack trace: there is no return address to take on wasm32.
PAGE_IMPORT(CallerPlace) uint32_t PageCallerPlace();
