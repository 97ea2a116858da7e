// Runs of message-map entries that several cycles' maps hold alike.
#pragma once

#include "vqPrPropSetReactor.h"
#include "zxNotifyKinds.h"
#include "zxParamNames.h"
#include "zxToolRules.h"

// Runs of message-map entries that several cycles' maps hold alike, in the same order; each stands
// where the run belongs in a cycle's own map, between VQPROP_BEGIN_MESSAGE_MAP and its end.
// clang-format off
// The tool type, and the tool changed or added: the type rule and the copy of the tool's type.
#define ZX_TOOL_TYPE_ENTRIES(onType, onTool) \
    VQPROP_ENTRY(zxOnChanged, kpType, onType) \
    VQPROP_ENTRY(zxOnChanged, kpTool, onTool) \
    VQPROP_ENTRY(zxOnAdded, kpTool, onTool)
// What runs the allowance check besides the allowances themselves: the tool type and the tool's
// dimensions, the tool added, changed or removed, and the switch for negative allowances.
#define ZX_ALLOWANCE_TRIGGER_ENTRIES(handler) \
    VQPROP_ENTRY(zxOnChanged, kpType, handler) \
    VQPROP_ENTRY(zxOnChanged, zxToolTypeAddress().text(), handler) \
    VQPROP_ENTRY(zxOnChanged, zxToolDiameterAddress().text(), handler) \
    VQPROP_ENTRY(zxOnChanged, zxToolCornerRadiusAddress().text(), handler) \
    VQPROP_ENTRY(zxOnAdded, kpTool, handler) \
    VQPROP_ENTRY(zxOnChanged, kpTool, handler) \
    VQPROP_ENTRY(zxOnRemoved, kpTool, handler) \
    VQPROP_ENTRY(zxOnAdded, kpAllowNegativeAllowance, handler) \
    VQPROP_ENTRY(zxOnChanged, kpAllowNegativeAllowance, handler) \
    VQPROP_ENTRY(zxOnRemoved, kpAllowNegativeAllowance, handler)
// What runs the plunge-radius warning: the radius, the tool changed, added or removed, and the
// tool's diameter.
#define ZX_PLUNGE_RADIUS_ENTRIES(handler) \
    VQPROP_ENTRY(zxOnChanged, kp_MACRO_TRAD, handler) \
    VQPROP_ENTRY(zxOnChanged, kpTool, handler) \
    VQPROP_ENTRY(zxOnAdded, kpTool, handler) \
    VQPROP_ENTRY(zxOnRemoved, kpTool, handler) \
    VQPROP_ENTRY(zxOnChanged, zxToolDiameterAddress().text(), handler)
// clang-format on
