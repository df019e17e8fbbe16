// Decimal numbers on the command line, as a person writes them.
#pragma once

#include <stdint.h>

#include <string>

// A number of digits only, from low to high; leading zeros count for nothing, so 0065 is 65 as
// 065 and 65 are. False for anything else, value unchanged.
bool ParseDecimal(const std::string& text, uint32_t low, uint32_t high, uint32_t& value);
