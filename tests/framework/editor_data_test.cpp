/*
 * Pins the defaults of two editor records and the way a tag's value relates to its asset name:
 * SetValue overrides the value, and OnValidate takes it from the name again. A compile-time check
 * keeps ColorInHierarchy an engine component.
 */
#include <type_traits>

#include <gtest/gtest.h>

#include "framework/general/pelta_editor_data.h"
#include "framework/scriptable_tags/tag.h"
#include "framework/ui/color_in_hierarchy.h"

static_assert(std::is_base_of_v<engine::Component, ColorInHierarchy>);

TEST(EditorData, ANewColourRecordIsMidGreyOnWhite) {
    PeltaColourData record;
    EXPECT_TRUE(record.isContains);
    EXPECT_TRUE(record.removeString.empty());
    EXPECT_EQ(record.backgroundColor, (engine::Color32{128, 128, 128, 255})); // 127.5 rounds to the even byte
    EXPECT_EQ(record.textColor, (engine::Color32{255, 255, 255, 255}));
    EXPECT_TRUE(PeltaEditorData{}.onlyShowActiveObjects);
}

TEST(EditorData, ATagFollowsItsAssetNameAtEachValidation) {
    Pelta::Tag tag("WinPanel");
    EXPECT_EQ(static_cast<const std::string&>(tag), "WinPanel");

    tag.SetValue("Other");
    EXPECT_EQ(tag.Value(), "Other"); // kept until the next validation
    tag.name = "LosePanel";          // the asset was renamed
    tag.OnValidate();
    EXPECT_EQ(tag.Value(), "LosePanel");
    // Copy-initialisation needs the tag's string conversion to be implicit; marking it explicit
    // would stop this line compiling.
    std::string text = tag;
    EXPECT_EQ(text, "LosePanel");
}
