/*
 * Checks that neck options survive being written and read back, and that missing or unreadable
 * values fall back to defaults.
 */
#include <neck/NeckSettings.h>

#include <platform/MemorySettingsStore.h>

#include <gtest/gtest.h>

namespace quillon::neck
{
namespace
{

TEST(NeckSettingsTest, OffByDefaultRoundTripAndGarbledValuesReadAsDefaults)
{
    platform::MemorySettingsStore store;
    EXPECT_EQ(ReadNeckOptions(store, true), (NeckOptions{true, false, ScaleLabels::None}));

    WriteNeckOptions(store, {.scaleRestrictor = false,
                             .leftHanded = true,
                             .scaleLabels = ScaleLabels::Degrees});
    EXPECT_EQ(store.ReadText("Options", "LeftHandedNeck"), "true");
    EXPECT_EQ(store.ReadText("Options", "ScaleMarkerLabels"), "2");
    // The scale restrictor is not stored here. Reading takes it from the second argument, which is
    // why the results below follow that argument.
    EXPECT_FALSE(store.ReadText("Options", "ScaleRestrictor"));
    EXPECT_EQ(ReadNeckOptions(store, false), (NeckOptions{false, true, ScaleLabels::Degrees}));

    store.WriteText("Options", "LeftHandedNeck", "maybe");
    store.WriteText("Options", "ScaleMarkerLabels", "7");
    // Each bad value falls back separately, left-handed to false and labels to None.
    EXPECT_EQ(ReadNeckOptions(store, true), (NeckOptions{true, false, ScaleLabels::None}));
}

} // namespace
} // namespace quillon::neck
