// The parameters a new Zfin job must hold, in creation order, written out as a plain text table.
#pragma once

// One row per line: number | name | type | default | flags | allowed values (the format of
// zxSchemaExpect.h). "pointdata" empty is a plunge point that is not valid; "vectorobject" empty is
// a null boundary projection.
inline constexpr const char* kZfinExpected = R"(
1  | *JOBID                     | long      | 1        | 0x0  | none
2  | Name                       | string    | empty    | 0x0  | none
3  | JobType                    | string    | Zfin     | 0x2  | none
4  | *COMMENT                   | string    | empty    | 0x20 | none
5  | JobState                   | int       | 2        | 0x0  | none
6  | G0Color                    | uint      | 255      | 0x0  | none
7  | G1Color                    | uint      | 65535    | 0x0  | none
8  | collColor                  | uint      | 16711935 | 0x0  | none
9  | tAxesColor                 | uint      | 16711680 | 0x0  | none
10 | tAxesSize                  | uint      | 0        | 0x0  | {0, 1, 2, 3}
11 | collSize                   | uint      | 1        | 0x0  | {0, 1, 2, 3}
12 | TFBIncHead                 | short     | 0        | 0x20 | {0, 1}
13 | TFBPointEnable             | bool      | false    | 0x20 | none
14 | TFBPoint                   | point     | empty    | 0x20 | none
15 | TFBPointEnable2            | bool      | false    | 0x20 | none
16 | TFBPoint2                  | point     | empty    | 0x20 | none
17 | PofAutoCheckPrecision      | double    | 0.08     | 0x1  | > 0
18 | PofAutoCheckModelPrecision | double    | 0.064    | 0x1  | > 0
19 | PofAutoCheckTip            | short     | 1        | 0x1  | {0, 1}
20 | PofAutoCheckTipTol         | short     | 1        | 0x1  | {0, 1}
21 | PofAutoCheckHolder         | short     | 1        | 0x1  | {0, 1}
22 | PofAutoCheckStep           | double    | 0.8      | 0x1  | > 0
23 | Type                       | int          | 1                      | 0x0  | {1, 2, 3, 12, 13}
24 | AutoToolUpdate             | short        | 0                      | 0x0  | {0, 1}
25 | ToolRef                    | short        | 1                      | 0x20 | {2, 1}
26 | SpindleRPM                 | double       | 2000                   | 0x20 | > -0.000001
27 | FeedrateXY                 | double       | 200                    | 0x20 | > 0
28 | FeedrateZ                  | double       | 50                     | 0x20 | > 0
29 | Coolant                    | short        | 1                      | 0x20 | {0, 1, 3, 4}
30 | Coolant2                   | string       | empty                  | 0x20 | none
31 | ReducingZAngle             | double       | 15                     | 0x0  | > -0.000001 and < 90
32 | ReducedFeedrate            | double       | 100                    | 0x0  | > 0
33 | Pathmode                   | short        | 0                      | 0x20 | {0, 1, 2, 3}
34 | Stepmode                   | short        | 0                      | 0x20 | {0, 1, 2}
35 | InfeedFeedrate             | double       | 200                    | 0xa0 | > -0.000001
36 | Rampmode                   | short        | 0                      | 0x21 | {0, 1}
37 | Rampfactor                 | double       | 0                      | 0x21 | > -0.000001
38 | *CLIMB                     | short        | 1                      | 0x20 | {1, 2}
39 | *FILLET_CORNERS            | short        | 0                      | 0x20 | {0, 1}
40 | *FILLET_RADIUS             | double       | 1                      | 0x21 | > -0.000001
41 | SortBosses                 | short        | 0                      | 0x21 | {0, 1}
42 | *SLOPE_MODE                | short        | 0                      | 0x20 | {0, 1}
43 | *SLOPE_ANGLE               | double       | 60                     | 0x21 | none
44 | AllowPathComp              | short        | 0                      | 0x0  | {0, 1}
45 | PathCompensation           | short        | 0                      | 0x21 | {0, 1}
46 | UseAddFeeds                | short        | 1                      | 0x0  | {0, 1}
47 | *OBERFL                    | double       | 0                      | 0x20 | none
48 | *TIEF                      | double       | -10                    | 0x20 | none
49 | *SICHEBENE                 | double       | 20                     | 0x20 | none
50 | *SICHDIST                  | double       | 5                      | 0x20 | > -0.000001
51 | *ZUST_EILGANG              | short        | 1                      | 0x20 | {0, 1}
52 | VerticalInfeed             | short        | 1                      | 0x0  | {1, 2}
53 | *SCAL_HEIGHT               | double       | 0.01                   | 0x1  | > 0
54 | MinVertStepdown            | double       | 0.01                   | 0x1  | > 0
55 | *VERTZUSTEL                | double       | 1                      | 0x20 | > 0.000001
56 | *AUFMASS                   | double       | 0                      | 0x20 | none
57 | AllowNegativeAllowance     | short        | 0                      | 0x0  | none
58 | HorizontalOffset           | double       | 0                      | 0x20 | none
59 | *STEP_MODE                 | short        | 0                      | 0x20 | {0, 1, 2}
60 | BoundaryStrategy           | short        | 0                      | 0x20 | {0, 1}
61 | Boundary                   | contours     | empty                  | 0x0  | none
62 | BndRes                     | string       | mtol*10                | 0x20 | none
63 | BoundaryOffset             | double       | 0                      | 0x20 | none
64 | BoundProjectMode           | short        | 0                      | 0x20 | none
65 | BoundProjection            | vectorobject | empty                  | 0x20 | none
66 | Plungepoint                | pointdata    | empty                  | 0x0  | none
67 | PlungeOnce                 | short        | 0                      | 0x21 | {0, 1}
68 | MillingSurfaces            | surfaces     | empty                  | 0x21 | none
69 | MSurfRes                   | string       | mtol                   | 0x20 | none
70 | ClipMode                   | short        | 1                      | 0x21 | {0, 1}
71 | ClipOffset                 | double       | 0                      | 0x20 | none
72 | ClipSurfaces               | surfaces     | empty                  | 0x20 | none
73 | ClipTolerance              | string       | mtol                   | 0x20 | none
74 | MacroStrategy              | short        | 1                      | 0x20 | {0, 1}
75 | *MACRO_START               | short        | 2                      | 0x20 | {1, 2, 3, 8}
76 | *MACRO_SRAD                | double       | 3                      | 0x20 | > -0.000001
77 | *MACRO_END                 | short        | 2                      | 0x20 | {1, 2, 3}
78 | *MACRO_ERAD                | double       | 3                      | 0x20 | > -0.000001
79 | *MACRO_RETURN              | short        | 1                      | 0x20 | {1, 2}
80 | *MACRO_NORMAL              | short        | 0                      | 0x20 | {0, 1}
81 | MacAppFeed                 | double       | 200                    | 0xa0 | > -0.000001
82 | MacRetFeed                 | double       | 200                    | 0xa0 | > -0.000001
83 | *MACRO_SSMOOTH             | short        | 1                      | 0x20 | {0, 1}
84 | *MACRO_SLENGTH             | double       | 2                      | 0x20 | > -0.000001
85 | *MACRO_SCLEAR_SIDE         | double       | 1                      | 0x20 | > -0.000001
86 | *MACRO_SCLEAR_AXIAL        | double       | 0.5                    | 0x20 | > -0.000001
87 | *MACRO_SLIFT_MAX           | double       | 0.5                    | 0x20 | > -0.000001
88 | *MACRO_ESMOOTH             | short        | 1                      | 0x20 | {0, 1}
89 | *MACRO_ELENGTH             | double       | 2                      | 0x20 | > -0.000001
90 | *MACRO_ECLEAR_SIDE         | double       | 1                      | 0x20 | > -0.000001
91 | *MACRO_ECLEAR_AXIAL        | double       | 0.5                    | 0x20 | > -0.000001
92 | *MACRO_ELIFT_MAX           | double       | 0.5                    | 0x20 | > -0.000001
93 | *MULTI_POLY                | short        | 0                      | 0x20 | {0, 1}
94 | ApproxRes                  | string       | mtol|mtol*0.1|mtol*0.1 | 0x20 | none
95 | AddSurfs                   | surfaces     | empty                  | 0x20 | none
96 | SafeSrfRes                 | string       | mtol                   | 0x20 | none
97 | Holdercheck                | short        | 0                      | 0x20 | {0, 1, 2}
98 | HoldercheckMode            | short        | 0                      | 0x21 | {0, 2, 3, 4}
99 | HolderClearance            | double       | 0.2                    | 0x21 | > 0
100 | HeadClearance              | double       | 0.2                    | 0x21 | > 0
101 | HCClearanceFactor          | double       | 0                      | 0x21 | > -0.000001
102 | *GENERATE_ARCS             | short        | 0                      | 0x20 | {0, 1}
103 | *PRECISION                 | double       | 0.05                   | 0x20 | > 0.000001
104 | UseMinG0Dist               | short        | 0                      | 0x20 | {0, 1}
105 | *SICH_MAXDIST              | double       | 5                      | 0x21 | > 0.0001
106 | *STEP_MAX                  | double       | 100                    | 0x0  | > 0.0001
107 | NcStop                     | short        | 0                      | 0x20 | {0, 1}
108 | CheckPlane                 | short        | 1                      | 0x22 | {0, 1}
109 | AllowMultipleFrames        | short        | 1                      | 0x2  | none
110 | AllowSpiralFillet          | short        | 0                      | 0x20 | {0, 1})";
