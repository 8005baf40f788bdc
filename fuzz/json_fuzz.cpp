// The JSON reader and the text a cell shows: whatever the bytes, Parse either refuses them with a
// reason or gives a tree every accessor can walk, and the tree's JSON reads back as itself.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "fuzz/fuzz_support.h"

namespace {

void Walk(const engine::JsonNode& node, int depth) {
    FUZZ_CHECK(depth <= engine::JsonNode::MaxDepth + 1, "a tree deeper than the reader allows");
    (void)node.Text();
    (void)node.AsInt(), (void)node.AsFloat(), (void)node.AsDouble(), (void)node.AsBool(), (void)node.AsString();
    for (const std::string& key : node.Keys())
        FUZZ_CHECK(node.Has(key) && !node[key].IsMissing(), "a member listed but not found");
    for (engine::JsonNode child : node)
        Walk(child, depth + 1);
    FUZZ_CHECK(node[node.Count()].IsMissing(), "an element past the end");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    std::optional<engine::JsonNode> root = engine::JsonNode::Parse(text, &why);
    if (!root) {
        FUZZ_CHECK(!why.empty(), "refused without a reason");
        return 0;
    }
    Walk(*root, 1);
    std::string dump = root->Dump();
    std::optional<engine::JsonNode> again = engine::JsonNode::Parse(dump, &why);
    FUZZ_CHECK(again && again->Dump() == dump, "the reader's own JSON does not read back as itself");
    return 0;
}
