/*
 * Reads numbers from the start of a text and ignores whatever follows them. The readers scan the
 * digits by hand, so bad or oversized input gives a defined value instead of an error.
 */
#include "base/Conversions.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace KE {

std::string ToString(int value) { return std::to_string(value); }

std::string ToString(double value) {
    std::ostringstream out;
    out << value;  // default formatting: 6 significant digits, no trailing zeros
    return out.str();
}

int ToInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    bool digits = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        digits = true;
        // Stops growing once the value passes 2147483648, which keeps it far below the limit of
        // long long; further digits are still consumed. "99999999999" stops at 9999999999 and ends
        // as INT_MAX.
        if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (text[i] - '0');
    }
    if (!digits) return 0;
    if (negative) return value > static_cast<long long>(INT_MAX) + 1 ? INT_MIN : static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

double ToReal(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // Only plain decimal numbers count: strtod would also take "nan", "inf" and hex.
    std::size_t j = i;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t digitsStart = j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    std::size_t intDigits = j - digitsStart;
    std::size_t fracDigits = 0;
    if (j < text.size() && text[j] == '.') {
        std::size_t k = j + 1;
        while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
        fracDigits = k - j - 1;
        // Accepts "5." and ".5", but a lone dot has no digits and ends as 0.
        if (intDigits + fracDigits > 0) j = k;
    }
    if (intDigits + fracDigits == 0) return 0.0;
    if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
        std::size_t k = j + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        const std::size_t expStart = k;
        while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
        // An exponent counts only with digits after it, so "2e+" reads as 2.
        if (k > expStart) j = k;
    }
    const std::string number = text.substr(i, j - i);
    double value = std::strtod(number.c_str(), nullptr);
    if (std::isnan(value)) return 0.0;
    // "1e999" overflows to infinity and is cut to the largest double.
    if (std::isinf(value)) return value > 0 ? 1.7976931348623157e308 : -1.7976931348623157e308;
    return value;
}

// "1", "1.0" and "1abc" are true; "true" and "2" are false.
bool ToBool(const std::string& text) { return ToReal(text) == 1.0; }

}  // namespace KE
