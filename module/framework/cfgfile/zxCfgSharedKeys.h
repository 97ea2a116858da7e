// Computed parameter-file keys that several cycles share beyond those of every cycle: the plunge
// point ("*ZUSTELL_PT_TCS", "*ZUSTELL_OK"; Rupp, Zfin) and the big-stepover switch
// ("*BIG_STEPFACTOR_OUTIN"; Rupp, Stoc), as writer values and as reader steps.
#pragma once

#include "zxCfgIO.h"

class vqCPointData;

// The job's "Plungepoint" as a write reads it (through the job's set) or the status check (through
// the job's generic-object face); false when it cannot be read.
bool zxReadPlungePoint(zxCycleJobDef& job, const zxKeyUse& use, vqCPointData& point);
// A valid point gives "*ZUSTELL_PT_TCS" with its three coordinates and "*ZUSTELL_OK" "1" (the writer
// puts the point first, the status check compares "*ZUSTELL_OK" first); a point that is not valid,
// or none (null: it could not be read), gives "*ZUSTELL_OK" "0" alone. When the keys belong to a
// file is the cycle's to say.
void zxPlungePointKeys(const vqCPointData* point, const zxKeyUse& use, zxCfgValues& out);
// "*BIG_STEPFACTOR_OUTIN": the job's "BigStepOutIn" as a number, when the job has it and it is not
// 0; written in every mode, never checked.
void zxBigStepKey(zxCycleJobDef& job, const zxKeyUse& use, zxCfgValues& out);

// In mode 5, whether the job importer the further argument carries asks for the file's geometry
// (bit 0x8 of its import flags); a further argument that is no vqIZxJobImport fails the assertion
// "pJobImport" (naming source). True in every other mode.
bool zxImportTakesGeometry(const zxCfgReader& reader, const char* source);
// One pass for "*ZUSTELL_OK" (an integer, -1 when absent or not a number) and "*ZUSTELL_PT_TCS"
// (three numbers, 0 0 0 when absent), both consumed; with "*ZUSTELL_OK" 1 and take, "Plungepoint" of
// "TMP" becomes a valid point there, and otherwise stays out of "TMP". A point that is there but does
// not read as three numbers in any of its entries then throws false: its fallback is no point the
// user gave.
void zxReadPlungePointKeys(zxCfgReader& reader, bool take);
// "*BIG_STEPFACTOR_OUTIN" (an integer, 0 when absent) into the job's own "BigStepOutIn" as a short,
// created when missing, on every read; a value beyond a short keeps its sign at the short's limit,
// so a switch that was on stays on. The job's change rules for it run at once; a refused change
// throws false.
void zxReadBigStepKey(zxCfgReader& reader, zxCycleJobDef& job);
