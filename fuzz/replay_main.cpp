// fuzz/replay_main.cpp
// Runs a fuzz target once over every file of the corpus folders given, in name order, without
// libFuzzer: the test command's deterministic replay. Any crash or sanitizer report ends it, and
// so does live memory past 256 MB (the sanitizer's hooks count it; without a sanitizer the address
// space is capped instead), so an input that makes a reader allocate what it claims fails here.
//   fuzz_json_replay fuzz/corpus/json
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr size_t MemoryLimit = size_t{256} << 20;

#ifdef __SANITIZE_ADDRESS__
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
size_t __sanitizer_get_current_allocated_bytes();
}

void CountAllocation(const volatile void*, size_t) {
    if (__sanitizer_get_current_allocated_bytes() > MemoryLimit) {
        std::fprintf(stderr, "replay: more than %zu MB allocated\n", MemoryLimit >> 20);
        std::abort();
    }
}

void LimitMemory() {
    __sanitizer_install_malloc_and_free_hooks(CountAllocation, nullptr);
}
#else
void LimitMemory() {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(pages) * 4096 + MemoryLimit;
    setrlimit(RLIMIT_AS, &limit);
}
#endif

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (!fs::is_directory(argv[i])) {
            inputs.emplace_back(argv[i]);
            continue;
        }
        for (const auto& item : fs::recursive_directory_iterator(argv[i]))
            if (item.is_regular_file()) inputs.push_back(item.path());
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "replay: no inputs in the folders given\n");
        return 1;
    }
    LimitMemory();
    for (const fs::path& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::fprintf(stderr, "replay: %s\n", path.filename().c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replay: %zu inputs, no failure\n", inputs.size());
    return 0;
}
