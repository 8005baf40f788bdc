/*
 * Turns mangled type names into readable text with the C++ ABI demangler, then cuts out the last
 * unqualified part in one pass.
 */
#include "framework/general/simple_type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Pelta {

namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free; on failure the mangled name
    // is returned.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

} // namespace

std::string TypeName(const std::type_info& type) {
    return Demangle(type.name());
}

std::string SimpleTypeName(const std::type_info& type) {
    std::string full = Demangle(type.name());
    // Only separators outside template brackets split the name: "a::B<c::D>" is "B".
    int depth = 0;
    size_t begin = 0, end = full.size();
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<') {
            if (depth++ == 0 && end == full.size()) end = i;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            begin = i + 2;
            // Forgets an earlier '<': in "A<int>::B" end goes from 1 back to 9, giving "B".
            end = full.size();
            ++i;
        }
    }
    return full.substr(begin, end - begin);
}

} // namespace Pelta
