// The parameters a new Zres job must hold, in creation order, written out as a plain text table.
#pragma once

// One row per line: number | name | type | default | flags | allowed values (the format of
// zxSchemaExpect.h).
inline constexpr const char* kZresExpected = R"(
1  | *JOBID                     | long      | 1        | 0x0  | none
2  | Name                       | string    | empty    | 0x0  | none
3  | JobType                    | string    | Zres     | 0x2  | none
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
23 | Type                       | int       | 1        | 0x20 | {1, 2, 3}
24 | AutoToolUpdate             | short     | 0        | 0x0  | {0, 1}
25 | ToolRef                    | short     | 1        | 0x20 | {2, 1}
26 | considerTooltype           | short     | 0        | 0x21 | {0, 1}
27 | SpindleRPM                 | double    | 2000     | 0x20 | > -0.000001
28 | FeedrateXY                 | double    | 200      | 0x20 | > 0
29 | FeedrateZ                  | double    | 50       | 0x20 | > 0
30 | Coolant                    | short     | 1        | 0x20 | {0, 1, 3, 4}
31 | Coolant2                   | string    | empty    | 0x20 | none
32 | ReducingZAngle             | double    | 15       | 0x20 | > -0.000001 and < 90
33 | ReducedFeedrate            | double    | 100      | 0x20 | > 0
34 | *STEP_STRATEGY             | short     | 0        | 0x20 | {0, 1}
35 | Stockmode                  | short     | 2        | 0x22 | {2}
36 | *CLIMB                     | short     | 1        | 0x20 | {1, 2}
37 | *INFEED_RADIUS             | double    | 1        | 0x20 | > -0.000001
38 | *FILLET_RADIUS             | double    | 1        | 0x20 | > -0.000001
39 | *FILLET_CORNERS            | short     | 0        | 0x20 | {0, 1}
40 | UseAddFeeds                | short     | 1        | 0x0  | {0, 1}
41 | *OBERFL                    | double    | 0        | 0x20 | none
42 | *TIEF                      | double    | -10      | 0x20 | none
43 | *SICHEBENE                 | double    | 20       | 0x20 | none
44 | *SICHDIST                  | double    | 5        | 0x20 | > -0.000001
45 | *ZUST_EILGANG              | short     | 1        | 0x20 | {0, 1}
46 | Stepfactor                 | double    | 0.5      | 0x20 | > 0 and < 1
47 | *VERTZUSTEL                | double    | 1        | 0x20 | > 0.000001
48 | *AUFMASS                   | double    | 0        | 0x20 | none
49 | AllowNegativeAllowance     | short     | 0        | 0x0  | none
50 | HorizontalOffset           | double    | 0        | 0x20 | none
51 | *STEP_MODE                 | short     | 2        | 0x20 | {0, 2, 3}
52 | *PLANES_ONLY               | short     | 0        | 0x21 | {0, 1}
53 | *MACRO_START               | short     | 2        | 0x20 | {1, 2, 3, 8}
54 | *MACRO_SRAD                | double    | 3        | 0x20 | > -0.000001
55 | *MACRO_END                 | short     | 2        | 0x20 | {1, 2, 3}
56 | *MACRO_ERAD                | double    | 3        | 0x20 | > -0.000001
57 | *MACRO_TMODE               | short     | 1        | 0x20 | {1, 2, 3}
58 | *MACRO_TSWIN               | double    | 10       | 0x21 | > 0 and < 90
59 | *MACRO_TRAD                | double    | 3        | 0x21 | > 0.0001
60 | MacAppFeed                 | double    | 200      | 0xa0 | > -0.000001
61 | MacRetFeed                 | double    | 200      | 0xa0 | > -0.000001
62 | Boundary                   | contours  | empty    | 0x20 | none
63 | *BOUND_MODE                | short     | 2        | 0x20 | {0, 2, 3}
64 | BoundaryOffset             | double    | 0        | 0x21 | none
65 | BndRes                     | string    | mtol*10  | 0x20 | none
66 | ApproxRes                  | string    | mtol|mtol*0.1|mtol*0.1 | 0x20 | none
67 | AddSurfs                   | surfaces  | empty    | 0x20 | none
68 | SafeSrfRes                 | string    | mtol     | 0x20 | none
69 | Holdercheck                | short     | 0        | 0x20 | {0, 1, 2}
70 | HoldercheckMode            | short     | 0        | 0x21 | {0, 2, 4}
71 | HolderClearance            | double    | 0.2      | 0x21 | > 0
72 | HeadClearance              | double    | 0.2      | 0x21 | > 0
73 | HCClearanceFactor          | double    | 0        | 0x21 | > -0.000001
74 | *GENERATE_ARCS             | short     | 0        | 0x20 | {0, 1}
75 | *REDUCE_FULLCUT            | short     | 0        | 0x20 | {0, 1}
76 | *PRECISION                 | double    | 0.05     | 0x20 | > 0.000001
77 | *SKIP_SMALL_POCKETS        | short     | 1        | 0x20 | {0, 1}
78 | *SKIP_FACTOR               | double    | 1        | 0x20 | > 0
79 | NcStop                     | short     | 0        | 0x20 | {0, 1}
80 | UseMinG0Dist               | short     | 0        | 0x20 | {0, 1}
81 | *SICH_MAXDIST              | double    | 5        | 0x21 | > 0.0001
82 | UseDSM                     | short     | 1        | 0x20 | {0, 1, 2}
83 | CheckPlane                 | short     | 1        | 0x22 | {0, 1}
84 | AllowMultipleFrames        | short     | 1        | 0x2  | none
)";
