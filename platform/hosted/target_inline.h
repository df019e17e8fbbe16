// What a hosted build has inline behind platform.h, each in the header of its concern: the
// frame buffers and the stores into them, the copies between them, the emblem's runs, the free
// runs of a kept pose's rows and its free columns, whether the target walks a quad's sides or
// projects the emblem's corners itself; and the machine's conversion of a Real to the nearest
// whole number, inline for the same reason.
#pragma once

#include "emblem_runs.h"
#include "pair_free.h"
#include "project_corners.h"
#include "quad_sides.h"
#include "frame_memory.h"
#include "span_copies.h"

// Real to the nearest whole number, a half to the even neighbour, in the machine's rounding to
// nearest; the value is within the 32-bit range. With SSE2 that is one conversion; elsewhere
// the value is rounded to a whole Real first, which keeps it inline without a mathematics
// library, and the whole number converts exactly.
inline int32_t ConvertToNearest(Real value) {
#if defined(__SSE2__)
    int32_t whole;
    asm("cvtsd2si %1, %0" : "=r"(whole) : "x"(value));
    return whole;
#else
    return static_cast<int32_t>(__builtin_rint(value));
#endif
}
