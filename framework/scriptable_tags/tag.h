// framework/scriptable_tags/tag.h
// A tag asset: one text that equals the asset's own name. Validation (what the editor runs after
// loading or changing the asset) puts the name back into the text, so a run-time Value change lasts
// only until the next validation. Converts to its text. UI element tags are plain text and do not
// use it.
//   Tag winTag("WinPanel");
//   std::string text = winTag;      // "WinPanel"
#pragma once

#include <string>
#include <utility>

namespace Pelta {

class Tag {
public:
    explicit Tag(std::string assetName) : name(std::move(assetName)) { OnValidate(); }

    std::string name; // the asset's own name

    const std::string& Value() const { return tag; }
    void SetValue(std::string value) { tag = std::move(value); }
    operator const std::string&() const { return tag; }

    void OnValidate() {
        if (tag != name) tag = name;
    }

private:
    std::string tag;
};

} // namespace Pelta
