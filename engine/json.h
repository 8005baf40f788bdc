// engine/json.h
// A read-only view of a parsed JSON document. Asking for a member or an element that is not there
// gives a "missing" node instead of throwing or inserting, so readers walk replies and records
// without guarding each step: `root["values"][0][2].Text()`. Nodes share the document; a node
// stays valid as long as any node of its document lives. It does not write JSON (modules that
// write files use nlohmann-json in their .cpp) and does not log: callers say which input failed.
//   std::string why;
//   std::optional<JsonNode> root = JsonNode::Parse(body, &why);
//   if (!root) Log::Error(fmt::format("settings unreadable: {}", why));
//   for (JsonNode row : (*root)["values"]) ...
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonNode {
public:
    using Json = nlohmann::ordered_json; // members keep the document's order

    // A missing node.
    JsonNode() = default;
    // Takes a copy of an already built document.
    explicit JsonNode(Json value);

    // Arrays and objects nest at most this deep in what our readers accept. The shipped files nest
    // 3 deep; anything deeper is hostile and would exhaust the stack of whatever walks the tree.
    static constexpr int MaxDepth = 64;

    // nullopt when the text is not JSON (empty, cut short, invalid UTF-8, trailing garbage, a
    // number beyond the double range, nesting deeper than MaxDepth); `whyNot` then receives the
    // reader's reason, which names a position, not the content.
    static std::optional<JsonNode> Parse(std::string_view text, std::string* whyNot = nullptr);
    // The same reader for modules that walk nlohmann's own types (preferences, serialisation).
    static std::optional<Json> ParseDocument(std::string_view text, std::string* whyNot = nullptr);

    // False when arrays and objects in `text` nest deeper than `maxDepth`; `whyNot` then names the
    // byte where they do. A linear scan that skips strings, so nothing recurses on hostile input;
    // it judges nesting only, not whether the text is JSON.
    static bool NestsWithin(std::string_view text, int maxDepth = MaxDepth, std::string* whyNot = nullptr);

    bool IsMissing() const { return _value == nullptr; }
    bool IsNull() const { return _value && _value->is_null(); }
    bool IsString() const { return _value && _value->is_string(); }
    bool IsNumber() const { return _value && _value->is_number(); }
    bool IsBool() const { return _value && _value->is_boolean(); }
    bool IsArray() const { return _value && _value->is_array(); }
    bool IsObject() const { return _value && _value->is_object(); }

    // Elements of an array or members of an object; 0 for anything else.
    int Count() const;
    bool Has(std::string_view member) const;

    // Missing when this is not an object or has no such member / not an array or out of range.
    JsonNode operator[](std::string_view member) const;
    JsonNode operator[](const char* member) const { return (*this)[std::string_view(member)]; }
    JsonNode operator[](int index) const;

    // Member names of an object in document order; empty for anything else.
    std::vector<std::string> Keys() const;

    // The value when the node has that type, else the fallback. Numbers convert between kinds
    // (AsInt of 2.7 is 2, saturating at the int range); no text is parsed as a number.
    std::string AsString(std::string fallback = "") const;
    int AsInt(int fallback = 0) const;
    float AsFloat(float fallback = 0.f) const;
    double AsDouble(double fallback = 0.0) const;
    bool AsBool(bool fallback = false) const;

    // The node as a cell reads it: a string's characters, a number's written form, true/false,
    // an array or object as compact JSON; nullopt for a missing node or JSON null.
    std::optional<std::string> Text() const;

    // Compact JSON text of the node ("" for a missing node).
    std::string Dump() const;

    // Iterates the elements of an array or the member values of an object.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = JsonNode;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = JsonNode;

        Iterator() = default;
        JsonNode operator*() const { return JsonNode(_document, &_it.value()); }
        Iterator& operator++() {
            ++_it;
            return *this;
        }
        Iterator operator++(int) {
            Iterator copy = *this;
            ++_it;
            return copy;
        }
        // Iterators of nothing (a scalar or missing node) are all equal.
        bool operator==(const Iterator& other) const {
            return _container == other._container && (_container == nullptr || _it == other._it);
        }

    private:
        friend class JsonNode;
        Iterator(std::shared_ptr<const Json> document, const Json* container, Json::const_iterator it)
            : _document(std::move(document)), _container(container), _it(it) {}
        std::shared_ptr<const Json> _document;
        const Json* _container = nullptr;
        Json::const_iterator _it;
    };
    Iterator begin() const;
    Iterator end() const;

private:
    JsonNode(std::shared_ptr<const Json> document, const Json* value) : _document(std::move(document)), _value(value) {}

    std::shared_ptr<const Json> _document;
    const Json* _value = nullptr;
};

} // namespace engine
