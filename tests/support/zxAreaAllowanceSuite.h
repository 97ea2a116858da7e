// The allowance check of a cycle whose calculation sees the milling area's allowance beside the
// job's: the tool's type and size, the area and its mode, "*MULTI_POLY". Each cycle instantiates the
// suite over its own table of cases and judges them against its own message table.
#pragma once

#include "zxCycleTestKit.h"
#include "zxExpectedTables.h"
#include "zxTestMillingArea.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

// No area, an area of surfaces (mode 0) or from a file (mode 1), or a set that is no milling area.
enum zxAreaKind { kzxNoArea, kzxAreaMode0, kzxAreaMode1, kzxNotAnArea };

struct zxAreaAllowanceCase {
    const char* label;
    int type;
    double diameter, cornerRadius;
    zxAreaKind area;
    double areaAllowance;
    short multiPoly;
    double allowance;
    int row;      // the "AlTooSmall" row of the cycle's message table, -1 for none
    bool warning; // "AlWarning", the table's row 0
};

template <class FactoryJob>
class zxAreaAllowanceSuite : public zxRulesFixture<FactoryJob>,
                             public testing::WithParamInterface<zxAreaAllowanceCase> {
protected:
    void expectJudged(const zxExpectedMessages& messages) {
        const zxAreaAllowanceCase& c = this->GetParam();
        zxTestMillingArea area(c.area == kzxAreaMode1 ? 1 : 0, c.areaAllowance);
        area.mbIsArea = c.area != kzxNotAnArea;
        ASSERT_TRUE(this->attachTool(this->mTool, c.type, c.diameter, c.cornerRadius));
        ASSERT_TRUE(this->edit("Type", c.type));
        if (c.area != kzxNoArea) {
            ASSERT_TRUE(this->mpSet->set(vqPrPropRef("MillAreaRef", this->mpSet, &area.set())));
        }
        ASSERT_TRUE(this->edit("*MULTI_POLY", c.multiPoly));
        // A large allowance first, so that the judged one is found for the first time.
        ASSERT_TRUE(this->edit("*AUFMASS", 100));
        this->mark();
        ASSERT_TRUE(this->edit("*AUFMASS", c.allowance));
        const short marks = this->flags("*AUFMASS") & 0xC;
        if (c.row < 0) {
            EXPECT_TRUE(this->posts("AlTooSmall").empty());
            EXPECT_EQ(marks, 0);
        } else {
            this->expectPost("AlTooSmall", 2, 3, messages[static_cast<std::size_t>(c.row)].text, 0x8014,
                             true);
            EXPECT_EQ(marks, 0x8);
        }
        EXPECT_EQ(this->mpList->has("AlWarning"), c.warning);
        if (c.warning) this->expectPost("AlWarning", 6, 2, messages[0].text, 0, false);
        this->mpSet->remove("MillAreaRef");
    }
};

inline std::string zxAreaAllowanceName(const testing::TestParamInfo<zxAreaAllowanceCase>& info) {
    return info.param.label;
}
