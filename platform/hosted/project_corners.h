// A hosted machine projects the fixed-point corners as the core does (ProjectFixedCorners in
// object3d/fixed/projection.cpp): it has no routine of its own for it.
#pragma once

#include <stdint.h>

constexpr bool TargetProjectsCorners = false;

inline int16_t ProjectFlatCornersAhead(const int16_t*, const int32_t*, int16_t, int16_t, int16_t,
                                       const uint8_t*, int16_t, int16_t*, int16_t*, bool*) {
    return 0;
}
