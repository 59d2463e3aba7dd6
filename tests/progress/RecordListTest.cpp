/*
 * Checks how the record list grows, counts its changes and keeps its items in place. Each test
 * fills a list of ints with Add or starts from Stored, then reads back capacity, version and
 * items.
 */
#include <gtest/gtest.h>

#include <vector>

#include "progress/RecordList.h"

namespace Dusklore {
namespace {

TEST(RecordList, GrowsLikeThePlatformList) {
    struct Case {
        int adds;
        std::int32_t capacity;
    };
    // Capacity starts at 4 and doubles when a full list takes another item: the fifth add gives 8,
    // the ninth 16, and 300 items need 512.
    for (const Case& c :
         std::vector<Case>{{0, 0}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {17, 32}, {300, 512}}) {
        RecordList<int> list;
        for (int i = 0; i < c.adds; ++i) {
            list.Add(i);
        }
        EXPECT_EQ(list.Capacity(), c.capacity) << c.adds << " adds";
        EXPECT_EQ(list.Version(), c.adds) << c.adds << " adds";
        EXPECT_EQ(list.Count(), static_cast<std::size_t>(c.adds));
    }
}

TEST(RecordList, StoredListKeepsItsNumbersAndGrowsFromThem) {
    auto list = RecordList<int>::Stored({1, 2, 3, 4, 5}, 5, 41);
    EXPECT_EQ(list.Capacity(), 5);
    EXPECT_EQ(list.Version(), 41);
    list.Set(0, 9);  // replacing an item counts as a change, keeps the capacity
    EXPECT_EQ(list[0], 9);
    EXPECT_EQ(list.Version(), 42);
    EXPECT_EQ(list.Capacity(), 5);
    list.Add(6);  // full: doubles
    EXPECT_EQ(list.Capacity(), 10);
    EXPECT_EQ(list.Version(), 43);
    list.Set(1, list[1]);  // storing an item again in its own place is a change too
    EXPECT_EQ(list[1], 2);
    EXPECT_EQ(list.Version(), 44);
    list.Set(2, list[4]);
    EXPECT_EQ(list[2], 5);
    EXPECT_EQ(list.Version(), 45);
}

TEST(RecordList, RecordsStayInPlaceWhileTheListGrows) {
    RecordList<int> list;
    list.Add(7);
    // The write through this reference must show in list[0], so growing may not move items already
    // stored.
    int& first = list[0];
    for (int i = 0; i < 100; ++i) {
        list.Add(i);
    }
    first = 8;
    EXPECT_EQ(list[0], 8);
}

}  // namespace
}  // namespace Dusklore
