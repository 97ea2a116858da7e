// Property names shared by the schemas, the typed accessor, the message maps, the parameter-file maps and the
// handlers.
#pragma once

// Names are the user names of the parameters, or their parameter-file keys with a leading "*";
// a leading "*" is spelt kp_ in the constant's name. One text, one constant, across all cycles.

// The job rows that open every schema.
inline constexpr char kpJOBID[] = "*JOBID";
inline constexpr char kpName[] = "Name";
inline constexpr char kpJobType[] = "JobType";
inline constexpr char kp_COMMENT[] = "*COMMENT";
inline constexpr char kpJobState[] = "JobState";
inline constexpr char kpG0Color[] = "G0Color";
inline constexpr char kpG1Color[] = "G1Color";
inline constexpr char kpcollColor[] = "collColor";
inline constexpr char kptAxesColor[] = "tAxesColor";
inline constexpr char kptAxesSize[] = "tAxesSize";
inline constexpr char kpcollSize[] = "collSize";

// The general set-up block.
inline constexpr char kpTFBIncHead[] = "TFBIncHead";
inline constexpr char kpTFBPointEnable[] = "TFBPointEnable";
inline constexpr char kpTFBPoint[] = "TFBPoint";
inline constexpr char kpTFBPointEnable2[] = "TFBPointEnable2";
inline constexpr char kpTFBPoint2[] = "TFBPoint2";

// The automatic-check block.
inline constexpr char kpPofAutoCheckPrecision[] = "PofAutoCheckPrecision";
inline constexpr char kpPofAutoCheckModelPrecision[] = "PofAutoCheckModelPrecision";
inline constexpr char kpPofAutoCheckTip[] = "PofAutoCheckTip";
inline constexpr char kpPofAutoCheckTipTol[] = "PofAutoCheckTipTol";
inline constexpr char kpPofAutoCheckHolder[] = "PofAutoCheckHolder";
inline constexpr char kpPofAutoCheckStep[] = "PofAutoCheckStep";

// Tool, feeds and coolant.
inline constexpr char kpType[] = "Type";
inline constexpr char kpAutoToolUpdate[] = "AutoToolUpdate";
inline constexpr char kpToolRef[] = "ToolRef";
inline constexpr char kpconsiderTooltype[] = "considerTooltype";
inline constexpr char kpSpindleRPM[] = "SpindleRPM";
inline constexpr char kpFeedrateXY[] = "FeedrateXY";
inline constexpr char kpFeedrateZ[] = "FeedrateZ";
inline constexpr char kpCoolant[] = "Coolant";
inline constexpr char kpCoolant2[] = "Coolant2";
inline constexpr char kpReducingZAngle[] = "ReducingZAngle";
inline constexpr char kpReducedFeedrate[] = "ReducedFeedrate";
inline constexpr char kpUseAddFeeds[] = "UseAddFeeds";

// Strategy, heights, steps and allowances.
inline constexpr char kp_STEP_STRATEGY[] = "*STEP_STRATEGY";
inline constexpr char kp_CLIMB[] = "*CLIMB";
inline constexpr char kpStockmode[] = "Stockmode";
inline constexpr char kp_INFEED_RADIUS[] = "*INFEED_RADIUS";
inline constexpr char kp_FILLET_RADIUS[] = "*FILLET_RADIUS";
inline constexpr char kp_FILLET_CORNERS[] = "*FILLET_CORNERS";
inline constexpr char kp_OBERFL[] = "*OBERFL";
inline constexpr char kp_TIEF[] = "*TIEF";
inline constexpr char kp_SICHEBENE[] = "*SICHEBENE";
inline constexpr char kp_SICHDIST[] = "*SICHDIST";
inline constexpr char kpStepfactor[] = "Stepfactor";
inline constexpr char kp_VERTZUSTEL[] = "*VERTZUSTEL";
inline constexpr char kp_GUSSAUFMASS[] = "*GUSSAUFMASS";
inline constexpr char kp_AUFMASS[] = "*AUFMASS";
inline constexpr char kpAllowNegativeAllowance[] = "AllowNegativeAllowance";
inline constexpr char kp_STEP_MODE[] = "*STEP_MODE";

// Approach, retract and plunge macros.
inline constexpr char kp_MACRO_START[] = "*MACRO_START";
inline constexpr char kp_MACRO_SRAD[] = "*MACRO_SRAD";
inline constexpr char kp_MACRO_END[] = "*MACRO_END";
inline constexpr char kp_MACRO_ERAD[] = "*MACRO_ERAD";
inline constexpr char kp_MACRO_TMODE[] = "*MACRO_TMODE";
inline constexpr char kp_MACRO_TSWIN[] = "*MACRO_TSWIN";
inline constexpr char kp_MACRO_TRAD[] = "*MACRO_TRAD";
inline constexpr char kpMacAppFeed[] = "MacAppFeed";
inline constexpr char kpMacRetFeed[] = "MacRetFeed";

// Boundary, approximation and safety surfaces.
inline constexpr char kpBoundary[] = "Boundary";
inline constexpr char kpBndRes[] = "BndRes";
inline constexpr char kpBoundaryOffset[] = "BoundaryOffset";
inline constexpr char kpApproxRes[] = "ApproxRes";
inline constexpr char kpAddSurfs[] = "AddSurfs";
inline constexpr char kpSafeSrfRes[] = "SafeSrfRes";

// Holder check.
inline constexpr char kpHoldercheck[] = "Holdercheck";
inline constexpr char kpHoldercheckMode[] = "HoldercheckMode";
inline constexpr char kpHolderClearance[] = "HolderClearance";
inline constexpr char kpHeadClearance[] = "HeadClearance";
inline constexpr char kpHCClearanceFactor[] = "HCClearanceFactor";

// Least rapid-move distance.
inline constexpr char kpUseMinG0Dist[] = "UseMinG0Dist";
inline constexpr char kp_SICH_MAXDIST[] = "*SICH_MAXDIST";

// Output and frame.
inline constexpr char kp_GENERATE_ARCS[] = "*GENERATE_ARCS";
inline constexpr char kp_PRECISION[] = "*PRECISION";
inline constexpr char kp_SKIP_SMALL_POCKETS[] = "*SKIP_SMALL_POCKETS";
inline constexpr char kp_SKIP_FACTOR[] = "*SKIP_FACTOR";
inline constexpr char kpNcStop[] = "NcStop";
inline constexpr char kpCheckPlane[] = "CheckPlane";
inline constexpr char kpAllowMultipleFrames[] = "AllowMultipleFrames";

// The referenced tool and the tool's own parameters, reached through it by address.
inline constexpr char kpTool[] = "Tool";
inline constexpr char kpDiameter[] = "Diameter";
inline constexpr char kpCornerRadius[] = "CornerRadius";

// Properties the lifecycle puts into a job's set besides the schema.
inline constexpr char kpIntendedModel[] = "IntendedModel";
inline constexpr char kpHCCollCheckTol[] = "HCCollCheckTol";

// Machining direction, finish pass, planes and plunge point of the roughing cycles.
inline constexpr char kp_BEARBEITRICHT[] = "*BEARBEITRICHT";
inline constexpr char kp_CLEAR_ANGLE[] = "*CLEAR_ANGLE";
inline constexpr char kp_FINISH_PASS[] = "*FINISH_PASS";
inline constexpr char kpHorizontalOffset[] = "HorizontalOffset";
inline constexpr char kp_ZUST_EILGANG[] = "*ZUST_EILGANG";
inline constexpr char kp_PLANES_ONLY[] = "*PLANES_ONLY";
inline constexpr char kpPlaneFactor[] = "PlaneFactor";
inline constexpr char kpPlungepoint[] = "Plungepoint";
inline constexpr char kp_BOUND_MODE[] = "*BOUND_MODE";
inline constexpr char kp_MULTI_POLY[] = "*MULTI_POLY";
// The big-stepover switch that a parameter-file read creates; no schema has it.
inline constexpr char kpBigStepOutIn[] = "BigStepOutIn";

// Trochoidal full cuts.
inline constexpr char kpAllowTrochoide[] = "AllowTrochoide";
inline constexpr char kpFullcutStrategy[] = "FullcutStrategy";
inline constexpr char kpTrochoideMaxRadius[] = "TrochoideMaxRadius";
inline constexpr char kpTrochoideMinRadius[] = "TrochoideMinRadius";
inline constexpr char kpTrochoideMaxStep[] = "TrochoideMaxStep";
inline constexpr char kpTrochoideMinStep[] = "TrochoideMinStep";
inline constexpr char kpTrochoideRadiusFactor[] = "TrochoideRadiusFactor";
inline constexpr char kpTrochoideStepFactor[] = "TrochoideStepFactor";

// Zfin and Iso: level strategies, boundary projection and milling surfaces, clip surfaces, smooth
// macros, the surfaces of Iso.
inline constexpr char kpPathmode[] = "Pathmode";
inline constexpr char kpStepmode[] = "Stepmode";
inline constexpr char kpInfeedFeedrate[] = "InfeedFeedrate";
inline constexpr char kpRampmode[] = "Rampmode";
inline constexpr char kpRampfactor[] = "Rampfactor";
inline constexpr char kpSortBosses[] = "SortBosses";
inline constexpr char kp_SLOPE_MODE[] = "*SLOPE_MODE";
inline constexpr char kp_SLOPE_ANGLE[] = "*SLOPE_ANGLE";
inline constexpr char kpAllowPathComp[] = "AllowPathComp";
inline constexpr char kpPathCompensation[] = "PathCompensation";
inline constexpr char kpVerticalInfeed[] = "VerticalInfeed";
inline constexpr char kp_SCAL_HEIGHT[] = "*SCAL_HEIGHT";
inline constexpr char kpMinVertStepdown[] = "MinVertStepdown";
inline constexpr char kpBoundaryStrategy[] = "BoundaryStrategy";
inline constexpr char kpBoundProjectMode[] = "BoundProjectMode";
inline constexpr char kpBoundProjection[] = "BoundProjection";
inline constexpr char kpPlungeOnce[] = "PlungeOnce";
inline constexpr char kpMillingSurfaces[] = "MillingSurfaces";
inline constexpr char kpMSurfRes[] = "MSurfRes";
inline constexpr char kpClipMode[] = "ClipMode";
inline constexpr char kpClipOffset[] = "ClipOffset";
inline constexpr char kpClipSurfaces[] = "ClipSurfaces";
inline constexpr char kpClipTolerance[] = "ClipTolerance";
inline constexpr char kpMacroStrategy[] = "MacroStrategy";
inline constexpr char kp_MACRO_RETURN[] = "*MACRO_RETURN";
inline constexpr char kp_MACRO_NORMAL[] = "*MACRO_NORMAL";
inline constexpr char kp_MACRO_SSMOOTH[] = "*MACRO_SSMOOTH";
inline constexpr char kp_MACRO_SLENGTH[] = "*MACRO_SLENGTH";
inline constexpr char kp_MACRO_SCLEAR_SIDE[] = "*MACRO_SCLEAR_SIDE";
inline constexpr char kp_MACRO_SCLEAR_AXIAL[] = "*MACRO_SCLEAR_AXIAL";
inline constexpr char kp_MACRO_SLIFT_MAX[] = "*MACRO_SLIFT_MAX";
inline constexpr char kp_MACRO_ESMOOTH[] = "*MACRO_ESMOOTH";
inline constexpr char kp_MACRO_ELENGTH[] = "*MACRO_ELENGTH";
inline constexpr char kp_MACRO_ECLEAR_SIDE[] = "*MACRO_ECLEAR_SIDE";
inline constexpr char kp_MACRO_ECLEAR_AXIAL[] = "*MACRO_ECLEAR_AXIAL";
inline constexpr char kp_MACRO_ELIFT_MAX[] = "*MACRO_ELIFT_MAX";
inline constexpr char kp_STEP_MAX[] = "*STEP_MAX";
inline constexpr char kpAllowSpiralFillet[] = "AllowSpiralFillet";
inline constexpr char kpMillAreaRef[] = "MillAreaRef";
inline constexpr char kpMAMode[] = "MAMode";
inline constexpr char kpMinMaAllowance[] = "MinMaAllowance";
inline constexpr char kpSurfaces[] = "Surfaces";
inline constexpr char kpSrfRes[] = "SrfRes";
inline constexpr char kpUseTcs[] = "UseTcs";
inline constexpr char kpInvertFace[] = "InvertFace";
inline constexpr char kpInfeedMode[] = "InfeedMode";
inline constexpr char kp_INV_RICHT[] = "*INV_RICHT";
inline constexpr char kp_INV_ZUST[] = "*INV_ZUST";
inline constexpr char kpToolpathSorting[] = "ToolpathSorting";
inline constexpr char kp_HORIZUSTEL[] = "*HORIZUSTEL";
inline constexpr char kp_AUFSTIEG[] = "*AUFSTIEG";
inline constexpr char kp_BND_REDUCTION[] = "*BND_REDUCTION";
inline constexpr char kpAcceptUndercut[] = "AcceptUndercut";

// The reference tool (Rmat, Pecl).
inline constexpr char kpReftooltype[] = "Reftooltype";
inline constexpr char kpReftoolDiameter[] = "ReftoolDiameter";
inline constexpr char kpReftoolCornerradius[] = "ReftoolCornerradius";

// Rmat: horizontal and vertical strategies, level search, trimming and height limits.
inline constexpr char kpHorStrategy[] = "HorStrategy";
inline constexpr char kpHorStepovertype[] = "HorStepovertype";
inline constexpr char kpZStrategy[] = "ZStrategy";
inline constexpr char kpZDynamic[] = "ZDynamic";
inline constexpr char kpHorCutType[] = "HorCutType";
inline constexpr char kpVertCutType[] = "VertCutType";
inline constexpr char kpInfeedmode[] = "Infeedmode";
inline constexpr char kpStepoverStepdown[] = "StepoverStepdown";
inline constexpr char kpZLevelSearchStrat[] = "ZLevelSearchStrat";
inline constexpr char kpMacZLift[] = "MacZLift";
inline constexpr char kpBndTrimMode[] = "BndTrimMode";
inline constexpr char kpMaxG1[] = "MaxG1";
inline constexpr char kpMinRmatHeight[] = "MinRmatHeight";
inline constexpr char kpParSort[] = "ParSort";

// Pecl: the stock and step limits.
inline constexpr char kp_STOCK_HEIGHT[] = "*STOCK_HEIGHT";
inline constexpr char kp_STEP_DOWN[] = "*STEP_DOWN";
inline constexpr char kp_RIF_TOL[] = "*RIF_TOL";

// The contour cycles (Curv first): the contours and their heights, the step strategy, the
// trochoidal stepover, the ramp of the approach macro, the clip-stock milling area, the user tool
// references, and what the contour state check and the lifecycle put into the set.
inline constexpr char kpContour[] = "Contour";
inline constexpr char kpModelCheck[] = "ModelCheck";
inline constexpr char kpCntRes[] = "CntRes";
inline constexpr char kpChamferheight[] = "Chamferheight";
inline constexpr char kpToolposition[] = "Toolposition";
inline constexpr char kpStepStrategy[] = "StepStrategy";
inline constexpr char kp_ZOFFSET[] = "*ZOFFSET";
inline constexpr char kp3DFAllowance[] = "3DFAllowance";
inline constexpr char kpTrochoidalStepover[] = "TrochoidalStepover";
inline constexpr char kpTrochoideRadius[] = "TrochoideRadius";
inline constexpr char kpTrochoideStep[] = "TrochoideStep";
inline constexpr char kpMillingSurfaceBoundaries[] = "MillingSurfaceBoundaries";
inline constexpr char kpMacApproachRampAngle[] = "MacApproachRampAngle";
inline constexpr char kpMacApproachRampHeight[] = "MacApproachRampHeight";
inline constexpr char kpMacApproachRampLength[] = "MacApproachRampLength";
inline constexpr char kpMacApproachRampIncrement[] = "MacApproachRampIncrement";
inline constexpr char kpMillAreaRefClipStock[] = "MillAreaRefClipStock";
inline constexpr char kpToolRefs[] = "ToolRefs";
inline constexpr char kpUserToolRefsEnable[] = "UserToolRefsEnable";
inline constexpr char kpUserToolRef[] = "UserToolRef";
inline constexpr char kpThickShaft[] = "ThickShaft";
inline constexpr char kpTopBottomClearanceCheck[] = "TopBottomClearanceCheck";
inline constexpr char kpContourState[] = "ContourState";

// Rwrk: the layer it reworks, the tapered-tool check and the reference job's stock milling area.
inline constexpr char kp_CONNECT_SMOOTH[] = "*CONNECT_SMOOTH";
inline constexpr char kpLayerToHandle[] = "LayerToHandle";
inline constexpr char kpTaperedToolCheck[] = "TaperedToolCheck";
inline constexpr char kpMillAreaRefStock[] = "MillAreaRefStock";
