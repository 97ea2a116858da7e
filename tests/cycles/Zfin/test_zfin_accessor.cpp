// Zfin's own accessor operations, on a set built by Zfin's schema: each reaches its property with its
// shape and type, the boundary projection is handed out with its own reference, and every operation
// fails without a set.
#include "ZfinCfg.h"
#include "ZfinCfgOps.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqIGenericObject.h"
#include "vqIfGenValue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The start value -1 has every bit set. Should getFlags leave it alone, each row of the flag table
// below still fails, because one of its two expectations has the row's bit cleared.
short flagsOf(const vqCPrPropertySet& set, const char* name) {
    short f = -1;
    set.getFlags(name, f);
    return f;
}

// GoogleTest makes a new fixture for every test, so each starts from the schema's values and
// flags. The accessor works on the same set the tests look at directly, which lets a test change
// one side and check the other.
class ZfinAccessor : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works on a half-built
    // schema.
    void SetUp() override { ASSERT_TRUE(buildZfinSchema(&set)); }
    vqCPrPropertySet set{"bare"};
    zxZfinAccessor cfg{&set};
};

// A flag operation, the property it must change and the bit it sets for true (an enable operation
// clears 0x1 for true).
struct FlagRow {
    // The operations are const members because they change the set the accessor points to and not
    // the accessor itself.
    void (zxZfinAccessor::*op)(bool) const;
    const char* property;
    short bit;
};

TEST_F(ZfinAccessor, FlagOperationsChangeTheirPropertysBitAlone) {
    // Several properties have two or three rows, one for each bit, as "BoundProjection" with 0x1
    // and 0x8. All rows run on the same set, one after the other.
    const FlagRow rows[] = {
        {&zxZfinAccessor::setStepmodeEnabled, "Stepmode", 0x1},
        {&zxZfinAccessor::setPathCompensationEnabled, "PathCompensation", 0x1},
        {&zxZfinAccessor::setPathCompensationFixed, "PathCompensation", 0x2},
        {&zxZfinAccessor::setStepModeFixed, "*STEP_MODE", 0x2},
        {&zxZfinAccessor::setBoundaryStrategyFixed, "BoundaryStrategy", 0x2},
        {&zxZfinAccessor::setBoundProjectionEnabled, "BoundProjection", 0x1},
        {&zxZfinAccessor::setBoundProjectionErrorMark, "BoundProjection", 0x8},
        {&zxZfinAccessor::setBoundProjectModeEnabled, "BoundProjectMode", 0x1},
        {&zxZfinAccessor::setBoundProjectModeFixed, "BoundProjectMode", 0x2},
        {&zxZfinAccessor::setPlungeOnceEnabled, "PlungeOnce", 0x1},
        {&zxZfinAccessor::setMacroReturnEnabled, "*MACRO_RETURN", 0x1},
        {&zxZfinAccessor::setMacroReturnFixed, "*MACRO_RETURN", 0x2},
        {&zxZfinAccessor::setMacroSsmoothEnabled, "*MACRO_SSMOOTH", 0x1},
        {&zxZfinAccessor::setMacroSlengthEnabled, "*MACRO_SLENGTH", 0x1},
        {&zxZfinAccessor::setMacroSclearSideEnabled, "*MACRO_SCLEAR_SIDE", 0x1},
        {&zxZfinAccessor::setMacroSclearAxialEnabled, "*MACRO_SCLEAR_AXIAL", 0x1},
        {&zxZfinAccessor::setMacroSliftMaxEnabled, "*MACRO_SLIFT_MAX", 0x1},
        {&zxZfinAccessor::setMacroEsmoothEnabled, "*MACRO_ESMOOTH", 0x1},
        {&zxZfinAccessor::setMacroElengthEnabled, "*MACRO_ELENGTH", 0x1},
        {&zxZfinAccessor::setMacroEclearSideEnabled, "*MACRO_ECLEAR_SIDE", 0x1},
        {&zxZfinAccessor::setMacroEclearAxialEnabled, "*MACRO_ECLEAR_AXIAL", 0x1},
        {&zxZfinAccessor::setMacroEliftMaxEnabled, "*MACRO_ELIFT_MAX", 0x1},
        {&zxZfinAccessor::setSlopeModeEnabled, "*SLOPE_MODE", 0x1},
        {&zxZfinAccessor::setSlopeModeFixed, "*SLOPE_MODE", 0x2},
        {&zxZfinAccessor::setSortBossesEnabled, "SortBosses", 0x1},
        {&zxZfinAccessor::setRampmodeEnabled, "Rampmode", 0x1},
        {&zxZfinAccessor::setRampfactorEnabled, "Rampfactor", 0x1},
        {&zxZfinAccessor::setHoldercheckModeFixed, "HoldercheckMode", 0x2},
        {&zxZfinAccessor::setVerticalInfeedFixed, "VerticalInfeed", 0x2},
        {&zxZfinAccessor::setScallopHeightEnabled, "*SCAL_HEIGHT", 0x1},
        {&zxZfinAccessor::setMinVertStepdownEnabled, "MinVertStepdown", 0x1},
        {&zxZfinAccessor::setVertStepdownEnabled, "*VERTZUSTEL", 0x1},
        {&zxZfinAccessor::setBoundaryEnabled, "Boundary", 0x1},
        {&zxZfinAccessor::setMillingSurfacesEnabled, "MillingSurfaces", 0x1},
        {&zxZfinAccessor::setClipModeEnabled, "ClipMode", 0x1},
        {&zxZfinAccessor::setClipOffsetEnabled, "ClipOffset", 0x1},
        {&zxZfinAccessor::setClipSurfacesEnabled, "ClipSurfaces", 0x1},
        {&zxZfinAccessor::setClipToleranceEnabled, "ClipTolerance", 0x1},
    };
    for (const FlagRow& row : rows) {
        SCOPED_TRACE(row.property);
        // Read anew for every row, so what an earlier row left on the same property does not
        // matter.
        const short start = flagsOf(set, row.property);
        // Bit 0x1 means switched off, so an enable operation works the other way round from those
        // that fix or mark a property.
        const bool enable = row.bit == 0x1;
        (cfg.*row.op)(true);
        // The whole flag word is compared, so a change to a neighbouring bit fails too. From a
        // start of 0x20, an enable operation must leave 0x20 for true and 0x21 for false; a fixing
        // one gives 0x22 and then 0x20.
        EXPECT_EQ(flagsOf(set, row.property), enable ? short(start & ~0x1) : short(start | row.bit));
        (cfg.*row.op)(false);
        // Still measured from the flags before the first call, which holds because both calls may
        // touch the row's bit and nothing else.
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
    // Set directly on the set, past the accessor, so the next answer shows that the accessor looks
    // at the current flags and keeps no copy.
    set.setFlags("Plungepoint", 0x1);
    EXPECT_FALSE(cfg.isPlungepointEnabled());
    EXPECT_TRUE(cfg.isSlopeModeEnabled());
}

// Each short read, then written with an allowed value and with one its restriction refuses.
struct ShortRow {
    short (zxZfinAccessor::*get)() const;
    void (zxZfinAccessor::*put)(const short&) const;
    const char* property;
    // In each row the allowed value differs from the initial one, so a write that did nothing
    // would be noticed. A new row has to keep to that.
    short initial, allowed, refused;
};

TEST_F(ZfinAccessor, ShortsAreReadAndWrittenUnderTheirRestriction) {
    // "*MACRO_RETURN" and "VerticalInfeed" start at 1 and refuse 0; the other rows start at 0 and
    // are refused just above a permitted value.
    const ShortRow rows[] = {
        {&zxZfinAccessor::getPathmode, &zxZfinAccessor::setPathmode, "Pathmode", 0, 2, 4},
        {&zxZfinAccessor::getStepmode, &zxZfinAccessor::setStepmode, "Stepmode", 0, 2, 3},
        {&zxZfinAccessor::getAllowPathComp, &zxZfinAccessor::setAllowPathComp, "AllowPathComp", 0, 1, 2},
        {&zxZfinAccessor::getPathCompensation, &zxZfinAccessor::setPathCompensation, "PathCompensation", 0, 1,
         2},
        {&zxZfinAccessor::getMacroReturn, &zxZfinAccessor::setMacroReturn, "*MACRO_RETURN", 1, 2, 0},
        {&zxZfinAccessor::getVerticalInfeed, &zxZfinAccessor::setVerticalInfeed, "VerticalInfeed", 1, 2, 0},
        {&zxZfinAccessor::getStepMode, &zxZfinAccessor::setStepMode, "*STEP_MODE", 0, 1, 3},
        {&zxZfinAccessor::getSlopeMode, &zxZfinAccessor::setSlopeMode, "*SLOPE_MODE", 0, 1, 2},
        {&zxZfinAccessor::getHoldercheck, &zxZfinAccessor::setHoldercheck, "Holdercheck", 0, 2, 3},
    };
    for (const ShortRow& row : rows) {
        SCOPED_TRACE(row.property);
        EXPECT_EQ((cfg.*row.get)(), row.initial);
        (cfg.*row.put)(row.allowed);
        EXPECT_EQ((cfg.*row.get)(), row.allowed);
        // The accessor reports a refused value by throwing a bool, not by a return value, so a
        // caller has to be ready to catch it.
        EXPECT_THROW((cfg.*row.put)(row.refused), bool);
        // A refused write must leave the property as it was: "Pathmode" goes from 0 to 2, refuses
        // 4 and still reads 2.
        EXPECT_EQ((cfg.*row.get)(), row.allowed);
    }
    // BoundProjectMode has no restriction at all.
    cfg.setBoundProjectMode(-7);
    EXPECT_EQ(cfg.getBoundProjectMode(), -7);
    cfg.setMacroStrategy(0);
    EXPECT_THROW(cfg.setMacroStrategy(2), bool);
    // From here on the getters are checked against the values the schema gives a new set; nothing
    // above has written these properties.
    EXPECT_EQ(cfg.getBoundaryStrategy(), 0);
    EXPECT_EQ(cfg.getFilletCorners(), 0);
    EXPECT_EQ(cfg.getAllowSpiralFillet(), 0);
    EXPECT_EQ(cfg.getRampmode(), 0);
    EXPECT_EQ(cfg.getSafetyMaxDist(), 5.0);
}

TEST_F(ZfinAccessor, PlungePointIsReadByValue) {
    EXPECT_FALSE(cfg.getPlungepoint().mbFlag);
    ASSERT_TRUE(propSet(&set, "Plungepoint", vqCPointData(true, vqCGePoint(1, 2, 3))));
    // The flag and the coordinates are taken from one and the same result, so they belong
    // together.
    const vqCPointData point = cfg.getPlungepoint();
    EXPECT_TRUE(point.mbFlag);
    EXPECT_EQ(point.mPoint, vqCGePoint(1, 2, 3));
}

// A direction object that counts its references; it is no module object.
class Direction : public vqIVectorAssociate {
public:
    // Counting does not delete anything, since the object lives on the test's stack. The counter
    // starts at 0, so it shows exactly the references others hold.
    bool addRef() override {
        ++mnRefs;
        return true;
    }
    bool relRef() override {
        --mnRefs;
        return true;
    }
    // As usual for such interfaces, a successful query adds a reference that the caller has to
    // give back. An unknown name gives null and leaves the count alone.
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
        // The temporary pointer is gone at the end of this statement, so the one reference counted
        // next is the property's own.
        cfg.setBoundProjection(vqIfPtr<vqIVectorAssociate>(&direction));
        EXPECT_EQ(direction.mnRefs, 1) << "the set holds one reference";
        // The returned pointer holds a second reference for as long as it lives. The inner block
        // ends that life, and the count must then be back at 1.
        const vqIfPtr<vqIVectorAssociate> got = cfg.getBoundProjection();
        EXPECT_EQ(got.get(), &direction);
        EXPECT_EQ(direction.mnRefs, 2);
    }
    EXPECT_EQ(direction.mnRefs, 1);
    // The fixture's set outlives the local direction object, so the property has to be cleared
    // before the test ends; otherwise the set would hold a pointer to a destroyed object.
    cfg.setBoundProjection(vqIfPtr<vqIVectorAssociate>());
    EXPECT_EQ(direction.mnRefs, 0) << "clearing the property gives the reference back";
}

TEST(ZfinAccessorUnbound, EveryOperationFailsWithoutASet) {
    // Built without a set. The calls below take samples of every kind: value getters and setters,
    // flag tests, flag changes and the projection.
    const zxZfinAccessor unbound;
    EXPECT_THROW(unbound.getPathmode(), bool);
    EXPECT_THROW(unbound.setPathmode(1), bool);
    EXPECT_THROW(unbound.isStepmodeEnabled(), bool);
    EXPECT_THROW(unbound.setStepmodeEnabled(true), bool);
    EXPECT_THROW(unbound.getBoundProjection(), bool);
    // Storing an empty pointer fails as well: the missing set is noticed even where there is no
    // object to store.
    EXPECT_THROW(unbound.setBoundProjection(vqIfPtr<vqIVectorAssociate>()), bool);
    EXPECT_THROW(unbound.isBoundProjectionPersistent(), bool);
    EXPECT_THROW(unbound.setBoundProjectionErrorMark(true), bool);
    EXPECT_THROW(unbound.getPlungepoint(), bool);
    EXPECT_THROW(unbound.isPlungepointEnabled(), bool);
    EXPECT_THROW(unbound.setVerticalInfeedFixed(true), bool);
    EXPECT_THROW(unbound.setClipToleranceEnabled(true), bool);
}

} // namespace
