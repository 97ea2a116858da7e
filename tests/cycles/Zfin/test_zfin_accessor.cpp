// Zfin's own accessor operations, on a set built by Zfin's schema: each reaches its property with its
// shape and type, the boundary projection is handed out with its own reference, and every operation
// fails without a set.
#include "vqCCfgAccessor.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqIGenericObject.h"
#include "vqIfGenValue.h"
#include "zxcfg/ZfinCfg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

short flagsOf(const vqCPrPropertySet& set, const char* name) {
    short f = -1;
    set.getFlags(name, f);
    return f;
}

class ZfinAccessor : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(buildZfinSchema(&set)); }
    vqCPrPropertySet set{"bare"};
    vqCCfgAccessor cfg{&set};
};

// A flag operation, the property it must change and the bit it sets for true (an enable operation
// clears 0x1 for true).
struct FlagRow {
    void (vqCCfgAccessor::*op)(bool) const;
    const char* property;
    short bit;
};

TEST_F(ZfinAccessor, FlagOperationsChangeTheirPropertysBitAlone) {
    const FlagRow rows[] = {
        {&vqCCfgAccessor::setStepmodeEnabled, "Stepmode", 0x1},
        {&vqCCfgAccessor::setPathCompensationEnabled, "PathCompensation", 0x1},
        {&vqCCfgAccessor::setPathCompensationFixed, "PathCompensation", 0x2},
        {&vqCCfgAccessor::setStepModeFixed, "*STEP_MODE", 0x2},
        {&vqCCfgAccessor::setBoundaryStrategyFixed, "BoundaryStrategy", 0x2},
        {&vqCCfgAccessor::setBoundProjectionEnabled, "BoundProjection", 0x1},
        {&vqCCfgAccessor::setBoundProjectionErrorMark, "BoundProjection", 0x8},
        {&vqCCfgAccessor::setBoundProjectModeEnabled, "BoundProjectMode", 0x1},
        {&vqCCfgAccessor::setBoundProjectModeFixed, "BoundProjectMode", 0x2},
        {&vqCCfgAccessor::setPlungeOnceEnabled, "PlungeOnce", 0x1},
        {&vqCCfgAccessor::setMacroReturnEnabled, "*MACRO_RETURN", 0x1},
        {&vqCCfgAccessor::setMacroReturnFixed, "*MACRO_RETURN", 0x2},
        {&vqCCfgAccessor::setMacroSsmoothEnabled, "*MACRO_SSMOOTH", 0x1},
        {&vqCCfgAccessor::setMacroSlengthEnabled, "*MACRO_SLENGTH", 0x1},
        {&vqCCfgAccessor::setMacroSclearSideEnabled, "*MACRO_SCLEAR_SIDE", 0x1},
        {&vqCCfgAccessor::setMacroSclearAxialEnabled, "*MACRO_SCLEAR_AXIAL", 0x1},
        {&vqCCfgAccessor::setMacroSliftMaxEnabled, "*MACRO_SLIFT_MAX", 0x1},
        {&vqCCfgAccessor::setMacroEsmoothEnabled, "*MACRO_ESMOOTH", 0x1},
        {&vqCCfgAccessor::setMacroElengthEnabled, "*MACRO_ELENGTH", 0x1},
        {&vqCCfgAccessor::setMacroEclearSideEnabled, "*MACRO_ECLEAR_SIDE", 0x1},
        {&vqCCfgAccessor::setMacroEclearAxialEnabled, "*MACRO_ECLEAR_AXIAL", 0x1},
        {&vqCCfgAccessor::setMacroEliftMaxEnabled, "*MACRO_ELIFT_MAX", 0x1},
        {&vqCCfgAccessor::setSlopeModeEnabled, "*SLOPE_MODE", 0x1},
        {&vqCCfgAccessor::setSlopeModeFixed, "*SLOPE_MODE", 0x2},
        {&vqCCfgAccessor::setSortBossesEnabled, "SortBosses", 0x1},
        {&vqCCfgAccessor::setRampmodeEnabled, "Rampmode", 0x1},
        {&vqCCfgAccessor::setRampfactorEnabled, "Rampfactor", 0x1},
        {&vqCCfgAccessor::setHoldercheckModeFixed, "HoldercheckMode", 0x2},
        {&vqCCfgAccessor::setVerticalInfeedFixed, "VerticalInfeed", 0x2},
        {&vqCCfgAccessor::setScallopHeightEnabled, "*SCAL_HEIGHT", 0x1},
        {&vqCCfgAccessor::setMinVertStepdownEnabled, "MinVertStepdown", 0x1},
        {&vqCCfgAccessor::setVertStepdownEnabled, "*VERTZUSTEL", 0x1},
        {&vqCCfgAccessor::setBoundaryEnabled, "Boundary", 0x1},
        {&vqCCfgAccessor::setMillingSurfacesEnabled, "MillingSurfaces", 0x1},
        {&vqCCfgAccessor::setClipModeEnabled, "ClipMode", 0x1},
        {&vqCCfgAccessor::setClipOffsetEnabled, "ClipOffset", 0x1},
        {&vqCCfgAccessor::setClipSurfacesEnabled, "ClipSurfaces", 0x1},
        {&vqCCfgAccessor::setClipToleranceEnabled, "ClipTolerance", 0x1},
    };
    for (const FlagRow& row : rows) {
        SCOPED_TRACE(row.property);
        const short start = flagsOf(set, row.property);
        const bool enable = row.bit == 0x1;
        (cfg.*row.op)(true);
        EXPECT_EQ(flagsOf(set, row.property), enable ? short(start & ~0x1) : short(start | row.bit));
        (cfg.*row.op)(false);
        EXPECT_EQ(flagsOf(set, row.property), enable ? short(start | 0x1) : short(start & ~row.bit));
    }
}

TEST_F(ZfinAccessor, TestsFollowTheirFlags) {
    EXPECT_TRUE(cfg.isStepmodeEnabled());
    cfg.setStepmodeEnabled(false);
    EXPECT_FALSE(cfg.isStepmodeEnabled());
    EXPECT_TRUE(cfg.isBoundProjectionEnabled());
    EXPECT_TRUE(cfg.isBoundProjectionPersistent());
    set.setFlags("BoundProjection", 0x60);
    EXPECT_FALSE(cfg.isBoundProjectionPersistent()) << "0x40 marks a projection that is not stored";
    EXPECT_TRUE(cfg.isBoundProjectModeEnabled());
    EXPECT_TRUE(cfg.isPlungepointEnabled()) << "Plungepoint starts with no flags";
    set.setFlags("Plungepoint", 0x1);
    EXPECT_FALSE(cfg.isPlungepointEnabled());
    EXPECT_TRUE(cfg.isSlopeModeEnabled());
}

// Each short read, then written with an allowed value and with one its restriction refuses.
struct ShortRow {
    short (vqCCfgAccessor::*get)() const;
    void (vqCCfgAccessor::*put)(const short&) const;
    const char* property;
    short initial, allowed, refused;
};

TEST_F(ZfinAccessor, ShortsAreReadAndWrittenUnderTheirRestriction) {
    const ShortRow rows[] = {
        {&vqCCfgAccessor::getPathmode, &vqCCfgAccessor::setPathmode, "Pathmode", 0, 2, 4},
        {&vqCCfgAccessor::getStepmode, &vqCCfgAccessor::setStepmode, "Stepmode", 0, 2, 3},
        {&vqCCfgAccessor::getAllowPathComp, &vqCCfgAccessor::setAllowPathComp, "AllowPathComp", 0, 1, 2},
        {&vqCCfgAccessor::getPathCompensation, &vqCCfgAccessor::setPathCompensation, "PathCompensation", 0, 1,
         2},
        {&vqCCfgAccessor::getMacroReturn, &vqCCfgAccessor::setMacroReturn, "*MACRO_RETURN", 1, 2, 0},
        {&vqCCfgAccessor::getVerticalInfeed, &vqCCfgAccessor::setVerticalInfeed, "VerticalInfeed", 1, 2, 0},
        {&vqCCfgAccessor::getStepMode, &vqCCfgAccessor::setStepMode, "*STEP_MODE", 0, 1, 3},
        {&vqCCfgAccessor::getSlopeMode, &vqCCfgAccessor::setSlopeMode, "*SLOPE_MODE", 0, 1, 2},
        {&vqCCfgAccessor::getHoldercheck, &vqCCfgAccessor::setHoldercheck, "Holdercheck", 0, 2, 3},
    };
    for (const ShortRow& row : rows) {
        SCOPED_TRACE(row.property);
        EXPECT_EQ((cfg.*row.get)(), row.initial);
        (cfg.*row.put)(row.allowed);
        EXPECT_EQ((cfg.*row.get)(), row.allowed);
        EXPECT_THROW((cfg.*row.put)(row.refused), bool);
        EXPECT_EQ((cfg.*row.get)(), row.allowed);
    }
    // BoundProjectMode has no restriction at all.
    cfg.setBoundProjectMode(-7);
    EXPECT_EQ(cfg.getBoundProjectMode(), -7);
    cfg.setMacroStrategy(0);
    EXPECT_THROW(cfg.setMacroStrategy(2), bool);
    EXPECT_EQ(cfg.getBoundaryStrategy(), 0);
    EXPECT_EQ(cfg.getFilletCorners(), 0);
    EXPECT_EQ(cfg.getAllowSpiralFillet(), 0);
    EXPECT_EQ(cfg.getRampmode(), 0);
    EXPECT_EQ(cfg.getSafetyMaxDist(), 5.0);
}

TEST_F(ZfinAccessor, PlungePointIsReadByValue) {
    EXPECT_FALSE(cfg.getPlungepoint().mbFlag);
    ASSERT_TRUE(propSet(&set, "Plungepoint", vqCPointData(true, vqCGePoint(1, 2, 3))));
    const vqCPointData point = cfg.getPlungepoint();
    EXPECT_TRUE(point.mbFlag);
    EXPECT_EQ(point.mPoint, vqCGePoint(1, 2, 3));
}

// A direction object that counts its references; it is no module object.
class Direction : public vqIVectorAssociate {
public:
    bool addRef() override {
        ++mnRefs;
        return true;
    }
    bool relRef() override {
        --mnRefs;
        return true;
    }
    void* queryInterface(const char* name) override {
        if (std::strcmp(name, kName) && std::strcmp(name, "vqIUnknown")) return nullptr;
        addRef();
        return this;
    }
    int accessState() override { return 0; }
    void getVector(double& x, double& y, double& z) override { x = 0, y = 0, z = 1; }
    int mnRefs = 0;
};

TEST_F(ZfinAccessor, BoundProjectionIsHandedOutWithItsOwnReference) {
    EXPECT_TRUE(cfg.getBoundProjection().isNull());
    Direction direction;
    {
        cfg.setBoundProjection(vqIfPtr<vqIVectorAssociate>(&direction));
        EXPECT_EQ(direction.mnRefs, 1) << "the set holds one reference";
        const vqIfPtr<vqIVectorAssociate> got = cfg.getBoundProjection();
        EXPECT_EQ(got.get(), &direction);
        EXPECT_EQ(direction.mnRefs, 2);
    }
    EXPECT_EQ(direction.mnRefs, 1);
    cfg.setBoundProjection(vqIfPtr<vqIVectorAssociate>());
    EXPECT_EQ(direction.mnRefs, 0) << "clearing the property gives the reference back";
}

TEST(ZfinAccessorUnbound, EveryOperationFailsWithoutASet) {
    const vqCCfgAccessor unbound;
    EXPECT_THROW(unbound.getPathmode(), bool);
    EXPECT_THROW(unbound.setPathmode(1), bool);
    EXPECT_THROW(unbound.isStepmodeEnabled(), bool);
    EXPECT_THROW(unbound.setStepmodeEnabled(true), bool);
    EXPECT_THROW(unbound.getBoundProjection(), bool);
    EXPECT_THROW(unbound.setBoundProjection(vqIfPtr<vqIVectorAssociate>()), bool);
    EXPECT_THROW(unbound.isBoundProjectionPersistent(), bool);
    EXPECT_THROW(unbound.setBoundProjectionErrorMark(true), bool);
    EXPECT_THROW(unbound.getPlungepoint(), bool);
    EXPECT_THROW(unbound.isPlungepointEnabled(), bool);
    EXPECT_THROW(unbound.setVerticalInfeedFixed(true), bool);
    EXPECT_THROW(unbound.setClipToleranceEnabled(true), bool);
}

} // namespace
