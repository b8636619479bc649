/*
 * Checks that MemoryAnalytics returns events in the order sent and that clear empties it.
 */
#include "platform/analytics/memory_analytics.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MemoryAnalytics, KeepsEventsInOrderAndTellsTheTwoFormsApart) {
    MemoryAnalytics analytics;
    analytics.customEvent("Ver Settings");
    analytics.customEvent("Continuar Nivel", {{"nivel", 3}, {"puntos", 140}});
    // Empty braces choose the form with values, so an empty list is recorded where the name-only
    // call gives nullopt.
    analytics.customEvent("empty", {});
    const std::vector<RecordedEvent> expected{
        {"Ver Settings", std::nullopt},
        {"Continuar Nivel", EventValues{{"nivel", 3}, {"puntos", 140}}},
        {"empty", EventValues{}},
    };
    EXPECT_EQ(analytics.events(), expected);
    analytics.clear();
    EXPECT_TRUE(analytics.events().empty());
}

}  // namespace
}  // namespace platform
