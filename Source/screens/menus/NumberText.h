// Numbers as the menus' labels show them, written the way C's printf writes them.
#pragma once

#include <string>

// A whole number: "50", "-3".
std::string WholeText(long long value);
// A number with exactly `decimals` places (0 to 9), rounded as printf rounds: "0.50", "1.3".
std::string DecimalText(double value, int decimals);
