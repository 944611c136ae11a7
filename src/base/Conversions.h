#pragma once
#include <string>

namespace KE {

// Conversions between configuration texts and values. Reading never fails: text that does
// not start with a number reads as 0, numbers beyond the type's range saturate, and
// non-finite values ("nan", "inf") read as 0.
std::string ToString(int value);
std::string ToString(double value);
int ToInt(const std::string& text);
double ToReal(const std::string& text);
bool ToBool(const std::string& text);

}  // namespace KE
