#include "engine/json.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// The reader's message quotes what it read last (a parse error) or the offending token (a number
// out of range); keep only where and why, so a hostile text cannot fill the log.
std::string Reason(const nlohmann::json::exception& error) {
    std::string what = error.what();
    if (dynamic_cast<const nlohmann::json::parse_error*>(&error)) {
        if (auto cut = what.find("; last read"); cut != std::string::npos) what.resize(cut);
    } else if (auto cut = what.find(" '"); cut != std::string::npos) {
        what.resize(cut);
    }
    if (auto start = what.find("] "); start != std::string::npos) what.erase(0, start + 2);
    return what;
}

} // namespace

JsonNode::JsonNode(Json value) {
    auto document = std::make_shared<const Json>(std::move(value));
    _value = document.get();
    _document = std::move(document);
}

std::optional<JsonNode> JsonNode::Parse(std::string_view text, std::string* whyNot) {
    std::optional<Json> document = ParseDocument(text, whyNot);
    if (!document) return std::nullopt;
    return JsonNode(std::move(*document));
}

std::optional<JsonNode::Json> JsonNode::ParseDocument(std::string_view text, std::string* whyNot) {
    if (!NestsWithin(text, MaxDepth, whyNot)) return std::nullopt;
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        // Not only parse errors: a number like 1e999 raises out_of_range, and whatever else the
        // library refuses is just as much "not JSON" to a caller.
        if (whyNot) *whyNot = Reason(error);
        return std::nullopt;
    }
}

bool JsonNode::NestsWithin(std::string_view text, int maxDepth, std::string* whyNot) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i; // an escaped quote does not end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                if (whyNot) *whyNot = fmt::format("nesting deeper than {} levels at byte {}", maxDepth, i + 1);
                return false;
            }
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth; // unbalanced text is the parser's to refuse
        }
    }
    return true;
}

int JsonNode::Count() const {
    if (IsArray() || IsObject()) return static_cast<int>(_value->size());
    return 0;
}

bool JsonNode::Has(std::string_view member) const {
    return IsObject() && _value->contains(member);
}

JsonNode JsonNode::operator[](std::string_view member) const {
    if (!IsObject()) return {};
    auto it = _value->find(member);
    if (it == _value->end()) return {};
    return JsonNode(_document, &*it);
}

JsonNode JsonNode::operator[](int index) const {
    if (!IsArray() || index < 0 || static_cast<size_t>(index) >= _value->size()) return {};
    return JsonNode(_document, &(*_value)[static_cast<size_t>(index)]);
}

std::vector<std::string> JsonNode::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    for (auto it = _value->begin(); it != _value->end(); ++it)
        keys.push_back(it.key());
    return keys;
}

std::string JsonNode::AsString(std::string fallback) const {
    return IsString() ? _value->get<std::string>() : std::move(fallback);
}

int JsonNode::AsInt(int fallback) const {
    if (!IsNumber()) return fallback;
    if (_value->is_number_unsigned()) {
        auto v = _value->get<uint64_t>();
        return v > static_cast<uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                          : static_cast<int>(v);
    }
    if (_value->is_number_integer()) {
        auto v = _value->get<int64_t>();
        if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    double v = _value->get<double>();
    if (std::isnan(v)) return fallback;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

float JsonNode::AsFloat(float fallback) const {
    if (!IsNumber()) return fallback;
    double v = _value->get<double>();
    // Beyond the float range the narrowing is undefined; the nearest float is the infinity.
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    if (std::fabs(v) > std::numeric_limits<float>::max()) return v > 0 ? Infinity : -Infinity;
    return static_cast<float>(v);
}

double JsonNode::AsDouble(double fallback) const {
    return IsNumber() ? _value->get<double>() : fallback;
}

bool JsonNode::AsBool(bool fallback) const {
    return IsBool() ? _value->get<bool>() : fallback;
}

std::optional<std::string> JsonNode::Text() const {
    if (IsMissing() || IsNull()) return std::nullopt;
    if (IsString()) return _value->get<std::string>();
    return Dump();
}

std::string JsonNode::Dump() const {
    if (IsMissing()) return "";
    // A document built in code may hold bytes that are not UTF-8; they must not throw here.
    return _value->dump(-1, ' ', false, Json::error_handler_t::replace);
}

JsonNode::Iterator JsonNode::begin() const {
    if (!IsArray() && !IsObject()) return {};
    return Iterator(_document, _value, _value->cbegin());
}

JsonNode::Iterator JsonNode::end() const {
    if (!IsArray() && !IsObject()) return {};
    return Iterator(_document, _value, _value->cend());
}

} // namespace engine
