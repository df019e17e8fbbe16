// What the DOS build has inline behind platform.h, each in the header of its concern: the frame
// buffers and the stores into them, the copies between them, the emblem's runs, the free runs of
// a kept pose's rows and its free columns, the quad filler's walk down a face's sides, the
// projection of the emblem's corners, and the colour registers' ports.
#pragma once

#include "dac_ports.h"
#include "emblem_runs.h"
#include "pair_free.h"
#include "project_corners.h"
#include "quad_sides.h"
#include "frame_memory.h"
#include "span_copies.h"

// The DOS build has no floating point: Real is never converted here, and RoundToInteger's call of
// this, were anything to make one, would find nothing to link.
int32_t ConvertToNearest(Real value);
