// The twelve cycles' type ids: what a factory compares with, what jobTypeId answers and what
// initialize compares a set's "JobType" with.
#pragma once

inline constexpr char kcCastId[] = "Cast";
inline constexpr char kcCurvId[] = "Curv";
inline constexpr char kcIsoId[] = "Iso";
inline constexpr char kcPeclId[] = "Pecl";
inline constexpr char kcPlunId[] = "Plun";
inline constexpr char kcRmatId[] = "Rmat";
inline constexpr char kcRuppId[] = "Rupp";
inline constexpr char kcRwrkId[] = "Rwrk";
inline constexpr char kcScalId[] = "Scal";
inline constexpr char kcStocId[] = "Stoc";
inline constexpr char kcZfinId[] = "Zfin";
inline constexpr char kcZresId[] = "Zres";
