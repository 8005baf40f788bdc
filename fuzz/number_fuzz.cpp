// The number grammar of data text: every text is a number of the asked kind or one of the
// documented errors, and a text that reads as an int reads as the same value as a double.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/static/extensions/string_extensions.h"
#include "fuzz/fuzz_support.h"

using namespace Pelta;

template <class F> bool Reads(F read) {
    try {
        read();
        return true;
    } catch (const FormatError&) {
    } catch (const OverflowError&) {
    } catch (const InvalidCastError&) {
    }
    return false;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int asInt = 0;
    double asDouble = 0;
    bool isInt = Reads([&] { asInt = StringExtensions::PeToInt(text); });
    bool isDouble = Reads([&] { asDouble = StringExtensions::PeToDouble(text); });
    if (isInt) FUZZ_CHECK(isDouble && asDouble == asInt, "an int text reads as another double");
    Reads([&] { (void)StringExtensions::PeToFloat(text); });
    Reads([&] { (void)StringExtensions::PeToArray<int>(text, "/"); });
    Reads([&] { (void)StringExtensions::PeToArray<float>(text, "/"); });
    std::vector<std::string> parts = StringExtensions::PeToArray<std::string>(text, "/");
    FUZZ_CHECK(!parts.empty(), "a split with no part");
    return 0;
}
